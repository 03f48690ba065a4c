#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

/// The thread that owns a mutex may lock it again; every lock needs its own unlock.
class IMutex : public virtual IBase {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;

    /// True when the calling thread now owns the mutex. Only a named mutex waits; a process-local one answers at once.
    virtual bool tryLock(int32_t timeoutMillis) = 0;
};

class IMutexFactory : public virtual IBase {
public:
    /// A mutex local to this process.
    virtual P<IMutex> createMutex() = 0;

    /// The mutex that all processes know by this name. Raises `CException` when the system refuses the name.
    virtual P<IMutex> createGlobalMutex(const String& name) = 0;
};

/// Holds a mutex, and a reference to it, for a scope.
class [[nodiscard]] MutexLock {
public:
    explicit MutexLock(P<IMutex> toLock) : mutex(std::move(toLock)) { mutex->lock(); }
    ~MutexLock() { mutex->unlock(); }

    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    P<IMutex> mutex;
};

P<IMutexFactory> createMutexFactory();

/// The process-wide factory. It stands outside the registry of services and outlives it.
const P<IMutexFactory>& getMutexFactory();

/// A new process-local mutex.
P<IMutex> createMutex();
void initMutex(P<IMutex>& mutex);

/// The process-wide mutex, under which the registry of services is made.
const P<IMutex>& getGlobalMutex();

} // namespace lumo
