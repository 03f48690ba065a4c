/*
 * Passes `work` on to its workers and derives one interval from theirs. Adding, removing or
 * changing a worker recomputes that interval and then notifies the managers, so that a change
 * climbs through nested managers.
 */
#include "system/work/CWorkerManager.h"

#include "foundation/containers/ListenerWalks.h"
#include "system/time/ITimeManager.h"

#include <algorithm>
#include <utility>

namespace lumo {

CWorkerManager::~CWorkerManager()
{
    forEachNewestFirst(workers, [this](IWorker& worker) { worker.removeManager(*this); });
}

void CWorkerManager::work()
{
    // A worker may drop the last reference to this manager during the walk.
    const P<CWorkerManager> keepAlive{this};
    stampWorkTime();
    forEachNewestFirst(workers, [](IWorker& worker) { worker.work(); });
}

void CWorkerManager::addWorker(IWorker& worker)
{
    workers.addFrail(&worker);
    recomputeInterval();
    worker.addManager(*this);
}

void CWorkerManager::addOwnedWorker(IWorker& worker)
{
    workers.add(&worker);
    recomputeInterval();
    worker.addManager(*this);
}

void CWorkerManager::removeWorker(IWorker& worker)
{
    // Comes before the removal from the list, which may release the last reference to an owned
    // worker.
    worker.removeManager(*this);
    workers.remove(&worker);
    recomputeInterval();
}

void CWorkerManager::recomputeInterval()
{
    interval = 0;
    // Workers at 40 and 60 give 40, then 20. An interval of 0 is skipped, a negative result
    // becomes 1, and at 1 the loop ends because no divisor is smaller.
    for (int32_t index = 0; index < workers.getCount() && interval != 1; ++index) {
        if (const int32_t wanted = workers.get(index)->getInterval())
            interval = std::max(interval == 0 ? wanted : greatestCommonDivisor(wanted, interval), 1);
    }
    notifyManagers();
}

void CWorkerManager::notifyManagers()
{
    forEachNewestFirst(managers, [this](IWorkerManager& manager) { manager.workerChanged(*this); });
}

void CWorkerManager::stampWorkTime()
{
    lastWorkTime = getTimeManager()->getTimeMillis();
}

int32_t greatestCommonDivisor(int32_t a, int32_t b)
{
    if (a == 0 || b == 0)
        return 1;
    // In 64 bits, where the least number can be divided by -1.
    while (const auto rest = static_cast<int32_t>(int64_t{a} % b))
        a = std::exchange(b, rest);
    return b;
}

} // namespace lumo
