#include "system/windows/CWindowTimer.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"
#include "system/work/NewestFirst.h"

namespace lumo::win32 {
namespace {

constexpr UINT_PTR timerEvent = 17;

} // namespace

CWindowTimer::CWindowTimer(HWND parent, int32_t intervalMillis) : CMessageWindow(parent)
{
    setInterval(intervalMillis);
}

CWindowTimer::~CWindowTimer()
{
    // Queued ticks go with the window. Peeking for them would deliver the host's sent messages under the loader lock.
    kill();
}

void CWindowTimer::setInterval(int32_t millis)
{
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
    if (window && SetTimer(window, timerEvent, interval, nullptr))
        timerId = timerEvent;
}

void CWindowTimer::stop()
{
    kill();
    discardQueuedTicks();
}

LRESULT CWindowTimer::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return CMessageWindow::onMessage(message, wParam, lParam);
    if (isRunning() && wParam == timerId)
        fire();
    return 0;
}

void CWindowTimer::fire()
{
    discardQueuedTicks();
    forEachNewestFirst(timerListeners, [this](ITimerListener& listener) { listener.onTimer(*this); });
}

void CWindowTimer::kill()
{
    if (const HWND window = getHandle(); window && isRunning())
        KillTimer(window, timerId);
    timerId = 0;
}

void CWindowTimer::discardQueuedTicks()
{
    const HWND window = getHandle();
    if (!window || !isOwnThread())
        return;

    for (MSG message; PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE);) {
        // WM_QUIT passes every filter, and is meant for whoever runs the thread's loop.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
    }
}

P<CWindowTimer> makeWindowTimer(HWND parent)
{
    return makeObject<CWindowTimer>(parent, 0);
}

} // namespace lumo::win32
