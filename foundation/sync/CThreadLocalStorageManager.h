#pragma once

#include "foundation/object/CObject.h"
#include "foundation/sync/Mutex.h"
#include "foundation/sync/SimpleThreadLocalStorage.h"
#include "foundation/sync/Thread.h"

#include <map>
#include <vector>

namespace lumo {

/// Serves any number of `CThreadLocalStorage` slots from one slot of the system, which leads to the thread's record.
class CThreadLocalStorageManager final : public CObject {
public:
    static constexpr int64_t callingThread = -1;

    CThreadLocalStorageManager();

    int32_t allocateIndex();

    /// Drops the index's values in every thread. It is handed out again once every higher index is back too.
    void freeIndex(int32_t index);

    void setValue(int32_t index, int32_t value);
    void setObject(int32_t index, IBase* object);
    int32_t getValue(int32_t index) const;
    IBase* getObject(int32_t index) const;

    /// Drops a thread's record. Any thread but the calling one must have finished with the storage for good.
    void clearThread(int64_t threadId = callingThread);

private:
    struct Entry {
        int32_t value = 0;
        P<IBase> object;
    };

    /// Its own thread reads and writes the entries without a lock; only growing it takes the mutex.
    using ThreadRecord = std::vector<Entry>;

    const Entry* findEntry(int32_t index) const;
    Entry& makeEntry(int32_t index);
    ThreadRecord& makeRecord();

    P<IMutex> mutex = createMutex();
    P<ISimpleThreadLocalStorage> recordSlot;
    P<IThreadManager> threadManager;
    std::map<int64_t, ThreadRecord> records;
    std::vector<bool> indexInUse;
};

const P<CThreadLocalStorageManager>& getThreadLocalStorageManager();

} // namespace lumo
