/*
 * Checks signals, library threads and thread-local storage. The helper thread reports its own
 * Windows handle before its constructor returns, and its destructor waits on that handle, so a
 * test can capture locals by reference if it declares them before the worker. Signals hold a
 * worker at a known point while the test looks at it.
 */
#include "foundation/sync/Thread.h"
#include "foundation/errors/Errors.h"
#include "foundation/sync/CThreadLocalStorage.h"
#include "foundation/sync/Signal.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/Probe.h"

#include <windows.h>

#include <thread>

using namespace lumo;
using support::Probe;

namespace {

/// A thread of the library that has really ended when this goes: `join` returns a moment before it has.
class TestThread {
public:
    explicit TestThread(std::function<void()> work, IBase* context = nullptr) : work(std::move(work))
    {
        thread = getThreadManager()->createThread({{context, true}, run, this});
        // The new thread works on this object and sets handle, so the constructor must not return
        // earlier.
        started->wait(-1);
    }

    ~TestThread()
    {
        WaitForSingleObject(handle, INFINITE);
        CloseHandle(handle);
    }

    P<IThread> thread;
    HANDLE handle = nullptr;

private:
    static void run(void* self)
    {
        auto& me = *static_cast<TestThread*>(self);
        // The thread opens a handle of its own, which stays valid when the test drops its IThread
        // pointer.
        me.handle = OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId());
        me.started->set();
        me.work();
    }

    std::function<void()> work;
    P<ISignal> started = createSignal();
};

} // namespace

TEST(Signals, StaySetUntilTheyAreReset)
{
    const P<ISignal> signal = createSignal();
    EXPECT_FALSE(signal->wait(1));
    signal->set();
    EXPECT_TRUE(signal->wait(-1));
    // A successful wait leaves the signal set, so polling still finds it.
    EXPECT_TRUE(signal->poll());
    signal->reset();
    EXPECT_FALSE(signal->poll());
}

TEST(Threads, AreJoinedOrTimeOut)
{
    const P<ISignal> mayEnd = createSignal();
    bool ended = false;
    const TestThread worker{[&] { ended = mayEnd->wait(-1); }};

    EXPECT_EQ(support::descriptionOf<CError>([&] { worker.thread->join(1); }), L"timeout for thread join reached");
    mayEnd->set();
    // Zero means no time limit here: ended is read right afterwards and must already have been
    // written.
    worker.thread->join(0);
    EXPECT_TRUE(ended);
}

TEST(Threads, KeepTheirContextWhileTheyRunThoughNobodyHoldsThem)
{
    const P<ISignal> mayEnd = createSignal();
    const P<ISignal> contextGone = createSignal();
    // The temporary pointer to the probe goes at the end of this statement, so from then on the
    // thread alone keeps its context alive.
    TestThread worker{[&] { mayEnd->wait(-1); }, makeObject<Probe>([&] { contextGone->set(); }).get()};

    worker.thread = nullptr;
    EXPECT_FALSE(contextGone->poll());
    mayEnd->set();
    EXPECT_TRUE(contextGone->wait(30'000));
}

TEST(Threads, EndQuietlyWhenTheirFunctionThrows)
{
    const TestThread worker{[] { throw CError(L"nobody catches this"); }};
    EXPECT_NO_THROW(worker.thread->join(30'000));
}

TEST(Threads, MapPriorityLevels)
{
    const P<ISignal> mayEnd = createSignal();
    const TestThread worker{[&] { mayEnd->wait(-1); }};
    // The levels 7 and -1 are out of range and give priority 0. Each follows a level with another
    // priority, which shows that they set it rather than leave it alone.
    for (const auto& [level, priority] :
         {std::pair{0, -15}, {1, -2}, {7, 0}, {2, -1}, {3, 0}, {4, 1}, {-1, 0}, {5, 2}, {6, 15}}) {
        worker.thread->setPriority(level);
        EXPECT_EQ(GetThreadPriority(worker.handle), priority) << level;
    }
    // Without this the worker would wait for ever, and its destructor with it.
    mayEnd->set();
}

TEST(Threads, OnlyTheOldestIsTheMainThreadWhoeverAsksFirst)
{
    std::thread{[] { EXPECT_FALSE(getThreadManager()->isMainThread()); }}.join();
    EXPECT_TRUE(getThreadManager()->isMainThread());
}

TEST(ThreadLocalStorage, IsPrivateToEachThreadAndGoneOnceItIsJoined)
{
    const auto slot = makeObject<CThreadLocalStorage>();
    const auto object = makeObject<Probe>();
    slot->setValue(1);

    const TestThread worker{[&] {
        EXPECT_EQ(slot->getValue(), 0);
        slot->setValue(2);
        slot->setObject(object.get());
        EXPECT_EQ(slot->getObject(), object.get());
    }};
    worker.thread->join(0);

    EXPECT_EQ(slot->getValue(), 1);
    EXPECT_EQ(slot->getObject(), nullptr);
    // The worker left its object in the slot, so joining must have released that thread's values.
    EXPECT_EQ(object->getReferenceCount(), 1);
}

TEST(ThreadLocalStorage, ReusesIndexesOnlyFromTheTopAndHandsThemOutEmpty)
{
    const auto manager = makeObject<CThreadLocalStorageManager>();
    for (const int32_t expected : {0, 1, 2})
        ASSERT_EQ(manager->allocateIndex(), expected);
    manager->setValue(1, 7);

    manager->freeIndex(1);
    // Index 1 is free but lies below 2, which is in use, so a new index is added at the top.
    EXPECT_EQ(manager->allocateIndex(), 3);
    manager->freeIndex(2);
    manager->freeIndex(3);
    // Freeing 2 and 3 clears the top down through the already free 1, which is handed out again
    // without its old value 7.
    EXPECT_EQ(manager->allocateIndex(), 1);
    EXPECT_EQ(manager->getValue(1), 0);
}

TEST(ThreadLocalStorage, ReleasesItsObjectsWhicheverWayTheyGo)
{
    const std::function<void(P<CThreadLocalStorageManager>&)> ways[] = {
        [](auto& manager) { manager->setObject(0, nullptr); },
        [](auto& manager) { manager->freeIndex(0); },
        [](auto& manager) {
            manager->clearThread();
            EXPECT_EQ(manager->getObject(0), nullptr);
        },
        [](auto& manager) { manager = nullptr; },
    };
    for (const auto& drop : ways) {
        const auto object = makeObject<Probe>();
        auto manager = makeObject<CThreadLocalStorageManager>();
        // A fresh manager hands out index 0 first, the index the ways above rely on.
        manager->setObject(manager->allocateIndex(), object.get());
        ASSERT_EQ(object->getReferenceCount(), 2);
        drop(manager);
        EXPECT_EQ(object->getReferenceCount(), 1);
    }
}
