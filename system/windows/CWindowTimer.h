#pragma once

#include "system/windows/CMessageWindow.h"

namespace lumo::win32 {

/// A message window that runs one timer. Each start gives the timer a new id, which its ticks carry: a tick of an
/// earlier start, still queued after a `stop` or a change of interval, is passed over, and every tick of the running
/// start gives one call, posted or sent ones too. Windows keeps at most one tick of a timer waiting, so a thread that
/// was busy for several intervals gets one call. Neither a tick nor `stop` looks at the thread's queue: anything that
/// did would first deliver every message that other threads have sent to the thread's windows, and so run the host's
/// handlers inside a tick. Nor does a tick ask the thread for the time of its message: that is the time of whatever
/// the thread last took or peeked, which a host's look-ahead may set to that of any older message.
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
    /// What the ticks of the running start carry as their `wParam`; 0 while stopped.
    UINT_PTR getTimerId() const { return timerId; }

    using CMessageWindow::addListener;
    using CMessageWindow::removeListener;

    /// Keeps no reference. Listeners are told newest first.
    void addListener(ITimerListener& listener) { timerListeners.addFrail(&listener); }
    bool removeListener(ITimerListener& listener) { return timerListeners.remove(&listener); }

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void fire();

    int32_t interval = 0;
    UINT_PTR timerId = 0;
    UINT_PTR lastTimerId = 0; ///< Of the latest start, so that the next takes another.
    TFrailArray<ITimerListener> timerListeners;
};

P<CWindowTimer> makeWindowTimer(HWND parent = messageOnly);

} // namespace lumo::win32
