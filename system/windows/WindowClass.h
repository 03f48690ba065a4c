#pragma once

#include "foundation/object/CObject.h"
#include "system/windows/WindowEntry.h"

#include <windows.h>

namespace lumo::win32 {

/// The registration of the hidden windows' class. It ends when the library is unloaded and its last window has gone.
///
/// The class belongs to the module that holds this code, so each copy of the library in a process has its own. Its
/// procedure is user32's and never ours: every window gets the way in to ours for itself. A class that outlives the
/// library, because another thread has yet to close a window, thus points to nothing that is unmapped, and a later load
/// just uses it. The windows' way in to ours outlives the library in the same case, and for the same reason
/// (`WindowEntry`).
class WindowClass final : public CObject {
public:
    ~WindowClass() override;

    /// What every window gets as its procedure: it calls `procedure` until the library is unloaded.
    WNDPROC enter(WNDPROC procedure) { return entry.admit(procedure); }
    WindowEntry& getEntry() { return entry; }

    /// The module that holds this code.
    static HINSTANCE getModule();

    /// `DefWindowProcW` at its address in user32, and not the import stub that is unloaded with this module.
    static WNDPROC getDefaultProcedure();

private:
    WindowEntry entry{getDefaultProcedure()};
};

/// Registers the class unless it exists. A window keeps the result for as long as it lives.
[[nodiscard]] P<WindowClass> registerMessageWindowClass();

/// Closes the entry of the registration's windows, if there is one. Called first at unload, while all still works.
void closeWindowEntry();

/// True when a window's procedure is the entry of the registration's windows.
bool isWindowEntry(LONG_PTR procedure);

} // namespace lumo::win32
