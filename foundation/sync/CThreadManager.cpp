#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/sync/CThreadImpl.h"
#include "foundation/win32/FileTime.h"

#include <atomic>
#include <tlhelp32.h>

namespace lumo {
namespace win32 {
namespace {

/// 0 when the thread cannot be asked.
uint64_t getCreationTime(DWORD threadId)
{
    const KernelHandle thread{OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId)};
    FILETIME created, exited, kernel, user;
    return thread && GetThreadTimes(thread.get(), &created, &exited, &kernel, &user) ? toTicks(created) : 0;
}

/// Windows has no notion of a main thread, so take the oldest. 0 when none can be found.
DWORD findOldestThread()
{
    const KernelHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    if (!snapshot)
        return 0;

    DWORD oldest = 0;
    uint64_t earliest = UINT64_MAX;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (bool more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId())
            continue;
        const uint64_t created = getCreationTime(entry.th32ThreadID);
        if (created != 0 && created < earliest) {
            earliest = created;
            oldest = entry.th32ThreadID;
        }
    }
    return oldest;
}

} // namespace

class CThreadManager final : public CObject, public virtual IThreadManager {
public:
    P<IThread> createThread(const ThreadStart& start) override { return makeObject<CThreadImpl>(start); }
    void yield(bool forOneMillisecond) override { sleep(forOneMillisecond ? 1 : 0); }
    void sleep(int32_t millis) override { SleepEx(static_cast<DWORD>(millis), /*bAlertable*/ FALSE); }
    int64_t getCurrentThreadId() const override { return GetCurrentThreadId(); }

    bool isMainThread() override
    {
        if (mainThreadId == 0)
            mainThreadId = findOldestThread();
        return getCurrentThreadId() == mainThreadId;
    }

private:
    std::atomic<DWORD> mainThreadId = 0;
};

} // namespace win32

const P<IThreadManager>& getThreadManager()
{
    return getDefaultService<IThreadManager, win32::CThreadManager>();
}

} // namespace lumo
