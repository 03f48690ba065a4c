#include "foundation/sync/CThreadLocalStorageManager.h"

#include "foundation/object/CGlobalObjFactory.h"

namespace lumo {

// A stored object's destructor may itself use the storage, so objects are taken out of the records first and
// released when nothing is half changed.

CThreadLocalStorageManager::CThreadLocalStorageManager()
    : recordSlot(getSimpleThreadLocalStorageFactory()->create()), threadManager(getThreadManager())
{}

int32_t CThreadLocalStorageManager::allocateIndex()
{
    const MutexLock lock{mutex};
    indexInUse.push_back(true);
    return static_cast<int32_t>(indexInUse.size()) - 1;
}

void CThreadLocalStorageManager::freeIndex(int32_t index)
{
    std::vector<Entry> dropped;
    const MutexLock lock{mutex};
    for (auto& [threadId, record] : records) {
        if (index < std::ssize(record))
            dropped.push_back(std::exchange(record[index], {}));
    }

    indexInUse[index] = false;
    while (!indexInUse.empty() && !indexInUse.back())
        indexInUse.pop_back();
}

void CThreadLocalStorageManager::setValue(int32_t index, int32_t value)
{
    makeEntry(index).value = value;
}

void CThreadLocalStorageManager::setObject(int32_t index, IBase* object)
{
    makeEntry(index).object = object;
}

int32_t CThreadLocalStorageManager::getValue(int32_t index) const
{
    const Entry* entry = findEntry(index);
    return entry ? entry->value : 0;
}

IBase* CThreadLocalStorageManager::getObject(int32_t index) const
{
    const Entry* entry = findEntry(index);
    return entry ? entry->object.get() : nullptr;
}

void CThreadLocalStorageManager::clearThread(int64_t threadId)
{
    const int64_t self = threadManager->getCurrentThreadId();
    if (threadId == callingThread)
        threadId = self;
    if (threadId == self)
        recordSlot->setValue(nullptr);

    decltype(records)::node_type dropped;
    const MutexLock lock{mutex};
    dropped = records.extract(threadId);
}

const CThreadLocalStorageManager::Entry* CThreadLocalStorageManager::findEntry(int32_t index) const
{
    const auto* record = static_cast<const ThreadRecord*>(recordSlot->getValue());
    return record && index < std::ssize(*record) ? &(*record)[index] : nullptr;
}

CThreadLocalStorageManager::Entry& CThreadLocalStorageManager::makeEntry(int32_t index)
{
    auto* existing = static_cast<ThreadRecord*>(recordSlot->getValue());
    ThreadRecord& record = existing ? *existing : makeRecord();
    if (index >= std::ssize(record)) {
        const MutexLock lock{mutex};
        record.resize(indexInUse.size());
    }
    return record[index];
}

CThreadLocalStorageManager::ThreadRecord& CThreadLocalStorageManager::makeRecord()
{
    // Windows reuses thread ids, and a thread that is not ours leaves its record behind when it ends.
    clearThread();

    const MutexLock lock{mutex};
    ThreadRecord& record = records[threadManager->getCurrentThreadId()];
    recordSlot->setValue(&record);
    return record;
}

const P<CThreadLocalStorageManager>& getThreadLocalStorageManager()
{
    return getDefaultService<CThreadLocalStorageManager>();
}

} // namespace lumo
