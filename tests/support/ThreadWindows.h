#pragma once

// What the tests ask Windows of a thread's windows and queue, which no host needs to.

#include <windows.h>

#include <thread>

namespace support {

/// The parent that Windows gives a message-only window on the calling thread's desktop. Asked on a thread of its own:
/// under Wine, one that first asked for its desktop while that was being made sees none.
inline HWND findMessageParent()
{
    const HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
    HWND parent = nullptr;
    std::thread{[&] {
        SetThreadDesktop(desktop);
        const HWND probe =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        parent = GetAncestor(probe, GA_PARENT);
        DestroyWindow(probe);
    }}.join();
    return parent;
}

/// Whether only messages addressed to the window reach it, as its real parent tells.
inline bool isMessageOnly(HWND window, HWND messageParent = findMessageParent())
{
    const HWND parent = GetAncestor(window, GA_PARENT);
    return parent && parent == messageParent;
}

/// Waits until another thread's message sent to this one is pending. GetQueueStatus delivers nothing.
inline void waitForSentMessage()
{
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE))
        SwitchToThread();
}

} // namespace support
