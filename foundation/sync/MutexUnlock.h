#pragma once

#include "foundation/sync/Mutex.h"

namespace lumo {

/// Lets go of a held mutex for a scope.
class [[nodiscard]] MutexUnlock {
public:
    explicit MutexUnlock(const P<IMutex>& toUnlock) : mutex(*toUnlock) { mutex.unlock(); }
    MutexUnlock(const MutexUnlock&) = delete;
    ~MutexUnlock() { mutex.lock(); }

private:
    IMutex& mutex;
};

} // namespace lumo
