#pragma once

#include "system/ISystem.h"
#include "system/windows/CWindowTimer.h"
#include "tests/support/ThreadWindows.h"
#include "tools/Footprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace support {

constexpr wchar_t hiddenWindowClass[] = L"lumo.win32.CMessageWindow.WindowClass";

/// Dispatches what is waiting, as a host would. The result is the code of a WM_QUIT that it met.
inline std::optional<int> pumpAsHost()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT)
            return static_cast<int>(message.wParam);
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

template <class Condition>
void pumpAsHostUntil(Condition isMet)
{
    for (MSG message; !isMet() && GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
}

/// The library's hidden windows on this thread that broadcasts reach, or else those that only messages addressed to
/// them reach.
inline std::vector<HWND> findThreadsHiddenWindows(bool topLevel)
{
    const HWND messageParent = findMessageParent();
    std::vector<HWND> found = host::findPluginWindows();
    std::erase_if(found, [&](HWND window) {
        return GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() ||
               isMessageOnly(window, messageParent) == topLevel;
    });
    return found;
}

inline std::vector<HWND> findThreadsMessageOnlyWindows()
{
    return findThreadsHiddenWindows(false);
}

inline std::vector<HWND> findThreadsTopLevelWindows()
{
    return findThreadsHiddenWindows(true);
}

/// A tick that need not be waited for: of the running start, unless another id is given.
inline void postTick(const lumo::win32::CWindowTimer& timer, WPARAM id)
{
    EXPECT_TRUE(timer.postMessage(WM_TIMER, id, 0));
}

inline void postTick(const lumo::win32::CWindowTimer& timer)
{
    postTick(timer, timer.getTimerId());
}

/// A test with the thread's queue and the window class to itself, whichever tests have used the system object before.
class QuietQueue : public testing::Test {
protected:
    QuietQueue() { lumo::getSystem()->setMessageWindowEnabled(false); }

    ~QuietQueue() override
    {
        while (pumpAsHost()) {
        }
        SetErrorMode(errorMode);
    }

private:
    const UINT errorMode = GetErrorMode(); ///< Each new system object changes it.
};

/// So long that only posted ticks arrive.
constexpr int32_t oneHour = 3'600'000;

} // namespace support
