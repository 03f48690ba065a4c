#pragma once

#include <windows.h>

namespace lumo::win32 {

/// The way in to the hidden windows' procedure, around which a host may free the library at any moment.
///
/// Windows reads a window's procedure and calls it some instructions later, and another thread may unload the library
/// in between; nor can the library tell when a call has left its code for good. So the windows enter through a few
/// instructions in memory of their own, outside the library's image. They count each call in, call the procedure, or
/// DefWindowProcW once the entry is closed, and count the call out, before and after every instruction of the image.
/// Closing thus knows when no call of the procedure is under way, without waiting for any thread to pump.
///
/// The memory goes when nothing holds it: this object, each window that has not had its WM_NCDESTROY, and each call
/// under way. What lets go last frees it, and a call does so on its way back to Windows, with no instruction of its
/// own left to run. Windows that the library leaves behind at unload thus keep no more than these two pages, and only
/// until their thread closes them.
class WindowEntry {
public:
    /// What its instructions read and count.
    struct Shared;

    /// Calls `defaultProcedure` once closed. Raises `CError` when Windows gives no memory.
    explicit WindowEntry(WNDPROC defaultProcedure);
    /// Lets go of this object's hold: the pages go at once unless a window or a call still holds them.
    ~WindowEntry();

    WindowEntry(const WindowEntry&) = delete;
    WindowEntry& operator=(const WindowEntry&) = delete;

    /// What the windows get as their procedure.
    WNDPROC get() const { return reinterpret_cast<WNDPROC>(pages); }

    /// The procedure for a new window, held until its WM_NCDESTROY: it calls `procedure` until the entry is closed.
    WNDPROC admit(WNDPROC procedure);

    /// Lets no further call through to the procedure, and returns once those under way have left it. Any thread may
    /// close; it waits only for calls of the procedure, which a host cannot keep inside it.
    void close();

private:
    Shared& shared() const;

    void* pages;
    bool isClosed = false;
};

} // namespace lumo::win32
