#pragma once

#include "foundation/object/CObject.h"

#include <windows.h>

namespace lumo::win32 {

/// The registration of the hidden windows' class. It ends when the library is unloaded and its last window has gone.
///
/// The class belongs to the module that holds this code, so each copy of the library in a process has its own. Its
/// procedure is user32's and never ours: every window gets ours for itself. A class that outlives the library, because
/// another thread has yet to close a window, thus points to nothing that is unmapped, and a later load just uses it.
class WindowClass final : public CObject {
public:
    ~WindowClass() override;

    /// The module that holds this code.
    static HINSTANCE getModule();

    /// `DefWindowProcW` at its address in user32, and not the import stub that is unloaded with this module.
    static WNDPROC getDefaultProcedure();
};

/// Registers the class unless it exists. A window keeps the result for as long as it lives.
[[nodiscard]] P<WindowClass> registerMessageWindowClass();

} // namespace lumo::win32
