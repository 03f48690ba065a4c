#pragma once

#include "foundation/object/IBase.h"

#include <cstdint>

namespace lumo {

class IWorkerManager;

/// Work that wants to be run again and again.
class IWorker : public virtual IBase {
public:
    /// One turn.
    virtual void work() = 0;

    /// In the time manager's milliseconds; 0 before the first turn.
    virtual int64_t getLastWorkTime() const = 0;

    /// Milliseconds between turns; 0 for no wish. A worker runs on every turn of its manager, so maybe more often.
    virtual int32_t getInterval() const = 0;

    /// How a manager tells the worker whom to call when its interval changes. No reference is kept.
    virtual void addManager(IWorkerManager& manager) = 0;
    virtual bool removeManager(IWorkerManager& manager) = 0;
};

/// Runs its workers, newest first, on each of its own turns. It is a worker itself, so managers nest.
class IWorkerManager : public virtual IWorker {
public:
    /// Keeps no reference: the worker must be removed before it is destroyed. One added twice runs twice.
    virtual void addWorker(IWorker& worker) = 0;
    virtual void addOwnedWorker(IWorker& worker) = 0;
    virtual void removeWorker(IWorker& worker) = 0;

    /// The worker's interval has changed.
    virtual void workerChanged(IWorker& worker) = 0;
};

} // namespace lumo
