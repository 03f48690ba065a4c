#pragma once

#include "system/windows/CMessageWindow.h"

namespace lumo::win32 {

/// A message window that runs one timer. Windows keeps at most one of its ticks waiting. A tick that was posted to it
/// before the last tick fired, or before the last `stop`, is passed over, so ticks that piled up while the thread was
/// busy give one call. Neither a tick nor `stop` looks at the thread's queue: anything that did would first deliver
/// every message that other threads have sent to the thread's windows, and so run the host's handlers inside a tick.
class CWindowTimer final : public CMessageWindow {
public:
    class ITimerListener : public virtual IBase {
    public:
        virtual void onTimer(CWindowTimer& timer) = 0;
    };

    /// The timer is not started.
    CWindowTimer(HWND parent, int32_t intervalMillis);
    ~CWindowTimer() override;

    /// A running timer starts anew, a stopped one stays stopped. Raises `CInvalidArgError` for a negative interval.
    void setInterval(int32_t millis);
    int32_t getInterval() const { return interval; }

    /// The timer stays stopped if Windows refuses.
    void start();
    /// No tick follows, not even one that was queued already, and none queued before it follows a new `start`.
    void stop();
    bool isRunning() const { return timerId != 0; }

    using CMessageWindow::addListener;
    using CMessageWindow::removeListener;

    /// Keeps no reference. Listeners are told newest first.
    void addListener(ITimerListener& listener) { timerListeners.addFrail(&listener); }
    bool removeListener(ITimerListener& listener) { return timerListeners.remove(&listener); }

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void fire();
    void kill();

    int32_t interval = 0;
    UINT_PTR timerId = 0;
    DWORD passOverBefore = 0; ///< The tick count of the last tick or stop: older ticks are stale.
    TFrailArray<ITimerListener> timerListeners;
};

P<CWindowTimer> makeWindowTimer(HWND parent = messageOnly);

/// Whether a message of tick count `time` was queued before tick count `mark`, seen at `now`. Tick counts wrap every
/// 49.7 days, so this holds for a message up to 24.8 days old and a mark up to 49.7 days old.
bool wasQueuedBefore(DWORD time, DWORD mark, DWORD now);

} // namespace lumo::win32
