#pragma once

#include "foundation/containers/TFrailArray.h"
#include "system/work/IWorker.h"

namespace lumo {

/// Its interval is the greatest common divisor of its workers'. It has no clock and takes no lock.
/// Whoever adds it to another manager removes it again before releasing it.
class CWorkerManager : public CObject, public virtual IWorkerManager {
public:
    ~CWorkerManager() override;

    void work() override;
    int64_t getLastWorkTime() const override { return lastWorkTime; }
    int32_t getInterval() const override { return interval; }
    void addManager(IWorkerManager& manager) override { managers.addFrail(&manager); }
    bool removeManager(IWorkerManager& manager) override { return managers.remove(&manager); }

    void addWorker(IWorker& worker) override;
    void addOwnedWorker(IWorker& worker) override;
    void removeWorker(IWorker& worker) override;
    void workerChanged(IWorker&) override { recomputeInterval(); }

protected:
    /// Tells the managers, whether or not the interval changed.
    virtual void recomputeInterval();
    void notifyManagers();
    void stampWorkTime();

    TFrailArray<IWorker> workers;

private:
    int32_t interval = 0;
    int64_t lastWorkTime = 0;
    TFrailArray<IWorkerManager> managers;
};

/// 1 when either number is 0. Negative numbers may give a negative divisor.
int32_t greatestCommonDivisor(int32_t a, int32_t b);

} // namespace lumo
