#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"
#include "foundation/object/PFrail.h"

#include <cstdint>

namespace lumo {

struct ThreadStart {
    PFrail<IBase> context;             ///< Kept for as long as the thread object lives.
    void (*function)(void*) = nullptr; ///< An exception that leaves it ends the thread, and is dropped.
    void* userData = nullptr;
};

/// Letting go of a running thread neither stops it nor waits for it.
class IThread : public virtual IBase {
public:
    /// Waits for the thread's function to return; 0 waits without limit. Raises `CError` when the time runs out.
    virtual void join(int32_t timeoutMillis = 0) = 0;

    /// From 0 (idle) through 3 (normal) to 6 (time-critical); any other level is normal.
    virtual void setPriority(int32_t level) = 0;
};

class IThreadManager : public virtual IBase {
public:
    /// The thread is already running when this returns.
    virtual P<IThread> createThread(const ThreadStart& start) = 0;

    /// Gives up the rest of the time slice, or a whole millisecond.
    virtual void yield(bool forOneMillisecond) = 0;

    virtual void sleep(int32_t millis) = 0;
    virtual int64_t getCurrentThreadId() const = 0;

    /// True on the oldest thread of the process.
    virtual bool isMainThread() = 0;
};

const P<IThreadManager>& getThreadManager();

} // namespace lumo
