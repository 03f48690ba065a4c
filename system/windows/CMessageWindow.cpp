#include "system/windows/CMessageWindow.h"

#include "foundation/containers/ListenerWalks.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/object/Startup.h"
#include "foundation/text/StringConversion.h"

#include <utility>

namespace lumo::win32 {
namespace {

CMessageWindow* getUserData(HWND window)
{
    return reinterpret_cast<CMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void attach(HWND window, WNDPROC procedure, CMessageWindow* object)
{
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

/// Wine makes a session's desktop for the first program that asks, and a thread that asked while it was being made
/// keeps a desktop without its message parent: each window that the thread makes message-only is then top-level, and
/// broadcasts wait for it. Setting the thread's own desktop again has it ask anew.
void keepMessageOnly(HWND window)
{
    if (GetAncestor(window, GA_PARENT) != GetDesktopWindow())
        return;
    SetThreadDesktop(GetThreadDesktop(GetCurrentThreadId()));
    SetParent(window, HWND_MESSAGE);
}

} // namespace

CMessageWindow::CMessageWindow(HWND parent)
{
    handle = CreateWindowExW(0, WideText(messageWindowClassName).c_str(), L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                             WindowClass::getModule(), nullptr);
    if (!handle)
        throw CError(localize("lumo.gui.win32.CreateWindowError"_s, L"Error creating window."_s));
    if (parent == messageOnly)
        keepMessageOnly(handle);
    attach(handle, windowClass->enter(windowProc), this);
}

CMessageWindow::~CMessageWindow()
{
    const HWND window = getHandle();
    if (!window)
        return;

    // Only its own thread can destroy a window, and this one may hold the loader lock and must not wait for that. So
    // user32 closes it later. Until its WM_NCDESTROY the window keeps the entry, which outlives the library for it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (isOwnThread())
        DestroyWindow(window);
    else
        PostMessageW(window, WM_CLOSE, 0, 0);
}

HWND CMessageWindow::getHandle() const
{
    // A window gets no message when its thread ends, and Windows reuses both handles and thread ids. No successor
    // points to this object, though.
    return GetWindowThreadProcessId(handle, nullptr) == threadId && getUserData(handle) == this ? handle : nullptr;
}

bool CMessageWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Posting to null would reach the calling thread.
    const HWND window = getHandle();
    return window && PostMessageW(window, message, wParam, lParam);
}

void CMessageWindow::dispatch(const MSG& message)
{
    TranslateMessage(&message);

    const bool isOurs = message.hwnd && isWindowEntry(GetWindowLongPtrW(message.hwnd, GWLP_WNDPROC));
    const P<CMessageWindow> target = isOurs ? getUserData(message.hwnd) : nullptr;
    std::exception_ptr failure;
    if (target)
        target->nextFailure = &failure;
    DispatchMessageW(&message);
    if (target)
        target->nextFailure = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}

LRESULT CMessageWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    forEachNewestFirst(messageListeners,
                       [&](IMessageListener& listener) { listener.onMessage(message, wParam, lParam); });
    return CallWindowProcW(defaultProcedure, getHandle(), message, wParam, lParam);
}

LRESULT CALLBACK CMessageWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // A listener may let go of the last reference.
    const P<CMessageWindow> self = getUserData(window);
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);

    // Taken at once: a message that arrives while this one is handled comes from another dispatcher.
    std::exception_ptr* const failure = std::exchange(self->nextFailure, nullptr);
    try {
        return self->onMessage(message, wParam, lParam);
    } catch (...) {
        if (failure)
            *failure = std::current_exception();
        return 0;
    }
}

P<CMessageWindow> makeMessageWindow(HWND parent)
{
    return makeObject<CMessageWindow>(parent);
}

} // namespace lumo::win32
