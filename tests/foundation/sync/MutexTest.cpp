/*
 * Checks that mutexes readmit their owner and shut out other threads, for plain mutexes and for
 * named ones shared through Windows. Other threads are played by a helper that tries the lock and
 * releases it at once.
 */
#include "foundation/sync/Mutex.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"

#include <windows.h>

#include <future>
#include <string>

using namespace lumo;

namespace {

bool anotherThreadCanLock(const P<IMutex>& mutex, int32_t timeoutMillis)
{
    const auto tryIt = [&] {
        const bool locked = mutex->tryLock(timeoutMillis);
        if (locked)
            mutex->unlock();
        return locked;
    };
    // A new thread is needed because the calling one may own the mutex and would be let in again.
    return std::async(std::launch::async, tryIt).get();
}

P<IMutex> openNamedMutex()
{
    // The process id keeps test processes that run side by side from sharing the mutex.
    return getMutexFactory()->createGlobalMutex((L"lumo.test." + std::to_wstring(GetCurrentProcessId())).c_str());
}

} // namespace

TEST(Mutexes, AdmitTheirOwnerAgainAndRefuseOthersWithoutWaiting)
{
    const P<IMutex> mutex = createMutex();
    {
        const MutexLock outer{mutex};
        ASSERT_TRUE(mutex->tryLock(0));
        mutex->unlock();
        // The inner unlock gave back just one of two locks. The huge timeout would stall the test
        // if this mutex waited.
        EXPECT_FALSE(anotherThreadCanLock(mutex, INT32_MAX));
    }
    EXPECT_TRUE(anotherThreadCanLock(mutex, 0));
}

TEST(NamedMutexes, OfOneNameAreOneMutex)
{
    const P<IMutex> twin = openNamedMutex();
    {
        const MutexLock lock{openNamedMutex()};
        EXPECT_FALSE(anotherThreadCanLock(twin, 1));
    }
    EXPECT_TRUE(anotherThreadCanLock(twin, 0));
}

TEST(NamedMutexes, AreTakenOverFromAThreadThatEndedHoldingThem)
{
    const P<IMutex> mutex = openNamedMutex();
    // The thread ends without unlocking, so Windows treats the mutex as abandoned.
    std::thread{[&] { mutex->lock(); }}.join();
    mutex->lock();
    mutex->unlock();
    EXPECT_TRUE(anotherThreadCanLock(mutex, 0)) << "taking it over must lock it only once";
}

TEST(NamedMutexes, ReportANameThatWindowsRefuses)
{
    EXPECT_EQ(support::descriptionOf<CException>([] { getMutexFactory()->createGlobalMutex(LR"(no\such\place)"); }),
              LR"(Error createing global mutex no\such\place)");
}
