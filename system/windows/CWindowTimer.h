#pragma once

#include "system/windows/CMessageWindow.h"

namespace lumo::win32 {

/// A message window that runs one timer. Ticks that pile up while its thread is busy collapse into one.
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
    /// No tick follows, not even one that was queued already.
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
    void discardQueuedTicks();

    int32_t interval = 0;
    UINT_PTR timerId = 0;
    TFrailArray<ITimerListener> timerListeners;
};

P<CWindowTimer> makeWindowTimer(HWND parent = messageOnly);

} // namespace lumo::win32
