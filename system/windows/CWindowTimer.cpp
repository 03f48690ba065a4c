#include "system/windows/CWindowTimer.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"
#include "system/work/ListenerWalks.h"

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
    passOverBefore = GetTickCount();
}

LRESULT CWindowTimer::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_TIMER)
        return CMessageWindow::onMessage(message, wParam, lParam);
    // The time of the message that the thread took last, which is this tick unless it was sent.
    if (isRunning() && wParam == timerId && !wasQueuedBefore(GetMessageTime(), passOverBefore, GetTickCount()))
        fire();
    return 0;
}

void CWindowTimer::fire()
{
    passOverBefore = GetTickCount();
    forEachNewestFirst(timerListeners, [this](ITimerListener& listener) { listener.onTimer(*this); });
}

void CWindowTimer::kill()
{
    if (const HWND window = getHandle(); window && isRunning())
        KillTimer(window, timerId);
    timerId = 0;
}

bool wasQueuedBefore(DWORD time, DWORD mark, DWORD now)
{
    // A tick of the queue's clock may be a millisecond ahead of GetTickCount's, and so come after `now`.
    const auto age = static_cast<int32_t>(now - time);
    const DWORD markAge = now - mark;
    return age > 0 && static_cast<DWORD>(age) > markAge;
}

P<CWindowTimer> makeWindowTimer(HWND parent)
{
    return makeObject<CWindowTimer>(parent, 0);
}

} // namespace lumo::win32
