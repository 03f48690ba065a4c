#pragma once

#include "foundation/containers/TFrailArray.h"
#include "system/windows/WindowClass.h"

#include <windows.h>

#include <exception>

namespace lumo::win32 {

/// The parent of a hidden window that only messages addressed to it reach: no broadcast, and no program that walks
/// the top-level windows. It still gets its timers and posted messages.
inline const HWND messageOnly = HWND_MESSAGE;
/// The parent of a hidden top-level window, which broadcasts reach too. Each broadcaster, and the shell's DDE among
/// them, waits for it while its thread does not pump: only a window that needs broadcasts is made so.
inline const HWND topLevel = nullptr;

/// A hidden window that hands its messages to listeners while the thread that made it pumps messages.
/// It takes no lock. Any thread may post to it, and any may destroy it: that never waits for the window's own thread.
class CMessageWindow : public CObject {
public:
    class IMessageListener : public virtual IBase {
    public:
        virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    };

    /// Raises `CError` when Windows makes no window. Another window as the parent owns this one, which is top-level.
    explicit CMessageWindow(HWND parent = messageOnly);
    ~CMessageWindow() override;

    /// Null once the window has gone without this object: with its thread, with its parent, or by WM_CLOSE.
    HWND getHandle() const;

    /// Keeps no reference. Listeners are told newest first, and cannot consume a message.
    void addListener(IMessageListener& listener) { messageListeners.addFrail(&listener); }
    bool removeListener(IMessageListener& listener) { return messageListeners.remove(&listener); }

    /// True when the message was queued.
    bool postMessage(UINT message, WPARAM wParam, LPARAM lParam) const;

    /// Translates and dispatches a message for any window. No exception can cross a window procedure: if the window is
    /// one of these, what its listeners threw is thrown again from here. Under any other dispatcher it is dropped.
    static void dispatch(const MSG& message);

protected:
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool isOwnThread() const { return GetCurrentThreadId() == threadId; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    const P<WindowClass> windowClass = registerMessageWindowClass();
    const WNDPROC defaultProcedure = WindowClass::getDefaultProcedure();
    const DWORD threadId = GetCurrentThreadId();
    TFrailArray<IMessageListener> messageListeners;
    HWND handle = nullptr;
    std::exception_ptr* nextFailure = nullptr; ///< Where `dispatch` wants the exception of the message it is sending.
};

P<CMessageWindow> makeMessageWindow(HWND parent = messageOnly);

} // namespace lumo::win32
