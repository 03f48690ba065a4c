// The system object as a worker manager, and the timer that turns it.

#include "system/CSystem.h"

#include <algorithm>
#include <utility>

namespace lumo::win32 {
namespace {

constexpr int32_t idleTimerMillis = 100;
constexpr int32_t shortestTimerMillis = 20;

} // namespace

int64_t CSystem::getLastWorkTime() const
{
    const MutexLock lock{mutex};
    return CWorkerManager::getLastWorkTime();
}

int32_t CSystem::getInterval() const
{
    const MutexLock lock{mutex};
    return CWorkerManager::getInterval();
}

void CSystem::addManager(IWorkerManager& manager)
{
    const MutexLock lock{mutex};
    CWorkerManager::addManager(manager);
}

bool CSystem::removeManager(IWorkerManager& manager)
{
    const MutexLock lock{mutex};
    return CWorkerManager::removeManager(manager);
}

void CSystem::addWorker(IWorker& worker)
{
    const MutexLock lock{mutex};
    CWorkerManager::addWorker(worker);
}

void CSystem::addOwnedWorker(IWorker& worker)
{
    const MutexLock lock{mutex};
    CWorkerManager::addOwnedWorker(worker);
}

void CSystem::removeWorker(IWorker& worker)
{
    const MutexLock lock{mutex};
    CWorkerManager::removeWorker(worker);
}

void CSystem::workerChanged(IWorker&)
{
    const MutexLock lock{mutex};
    recomputeInterval();
    if (const P<CWindowTimer> timer = windowTimer)
        timer->setInterval(getTimerInterval());
}

void CSystem::setMessageWindowEnabled(bool enabled)
{
    const MutexLock lock{mutex};
    dropWindows();
    if (!enabled)
        return;

    // No broadcast may wait for a thread that does not pump. The timer's window is not owned, which would make it
    // top-level.
    messageWindow = makeMessageWindow(messageOnly);
    const P<CWindowTimer> timer = windowTimer = makeWindowTimer(messageOnly);
    timer->addListener(*this);
    timer->setInterval(getTimerInterval());
    timer->start();
}

P<CWindowTimer> CSystem::getWindowTimer() const
{
    const MutexLock lock{mutex};
    return windowTimer;
}

int32_t CSystem::getTimerInterval() const
{
    const int32_t wanted = getInterval();
    return wanted == 0 ? idleTimerMillis : std::max(wanted, shortestTimerMillis);
}

void CSystem::dropWindows()
{
    // The timer stops when it is destroyed. If it is firing, that is after its tick.
    if (const P<CWindowTimer> timer = std::exchange(windowTimer, nullptr))
        timer->removeListener(*this);
    messageWindow = nullptr;
}

} // namespace lumo::win32
