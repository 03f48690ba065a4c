/*
 * Runs one Windows timer on a hidden window and turns its ticks into listener calls. `start`
 * always goes through `stop`, and `onMessage` lets a WM_TIMER reach `fire` only if it carries the
 * current `timerId`.
 */
#include "system/windows/CWindowTimer.h"

#include "foundation/containers/ListenerWalks.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"

namespace lumo::win32 {
namespace {

constexpr UINT_PTR firstTimerId = 17;

/// 0 stands for no timer, so where the count wraps it goes on from 1.
UINT_PTR nextTimerId(UINT_PTR id)
{
    // The first start gets 17, the next 18.
    if (id == 0)
        return firstTimerId;
    return id + 1 == 0 ? 1 : id + 1;
}

} // namespace

CWindowTimer::CWindowTimer(HWND parent, int32_t intervalMillis) : CMessageWindow(parent)
{
    setInterval(intervalMillis);
}

CWindowTimer::~CWindowTimer()
{
    stop();
}

void CWindowTimer::setInterval(int32_t millis)
{
    // Checked before anything changes, so a refused value leaves the old interval and a running
    // timer as they were.
    if (millis < 0)
        throw CInvalidArgError(
            localize("lumo.win32.CWindowTimer.IntervalGEZero"_s, L"window timer intervals have to be >=0"_s));

    interval = millis;
    if (isRunning())
        start();
}

void CWindowTimer::start()
{
    stop();
    const HWND window = getHandle();
    lastTimerId = nextTimerId(lastTimerId);
    if (window && SetTimer(window, lastTimerId, interval, nullptr))
        timerId = lastTimerId;
}

void CWindowTimer::stop()
{
    if (const HWND window = getHandle(); window && isRunning())
        KillTimer(window, timerId);
    // Cleared even when the window has gone; from here on `onMessage` turns away a tick that is
    // still queued.
    timerId = 0;
}

LRESULT CWindowTimer::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_TIMER ends here whatever its id: neither the message listeners nor the default procedure
    // get it.
    if (message != WM_TIMER)
        return CMessageWindow::onMessage(message, wParam, lParam);
    if (isRunning() && wParam == timerId)
        fire();
    return 0;
}

void CWindowTimer::fire()
{
    forEachNewestFirst(timerListeners, [this](ITimerListener& listener) { listener.onTimer(*this); });
}

P<CWindowTimer> makeWindowTimer(HWND parent)
{
    return makeObject<CWindowTimer>(parent, 0);
}

} // namespace lumo::win32
