/*
 * Drives worker managers with Hook workers that record their calls, their managers and their
 * references. It covers the interval that a manager asks for, nesting, ownership, and changes made
 * to the list in the middle of a turn.
 */
#include "system/time/ITimeManager.h"
#include "tests/system/Hook.h"

#include <gtest/gtest.h>

#include <list>

using namespace lumo;
using support::Hook;

TEST(WorkerManager, WantsTheCommonDivisorOfItsWorkersIntervals)
{
    // Zeros are passed over, and a negative interval brings the result to 1. For 300, 200 and 30,
    // the divisor of the first two is 100, and that of 100 and 30 is 10.
    const std::pair<std::vector<int32_t>, int32_t> cases[] = {
        {{}, 0},           {{0, 0}, 0}, {{0, 300, 200}, 100}, {{300, 200, 30}, 10}, {{250, 100}, 50},
        {{7, 5, 1000}, 1}, {{-5}, 1},   {{200, -300}, 1},
    };
    for (const auto& [intervals, expected] : cases) {
        // A list keeps its elements in place as it grows, and it is declared first so that the
        // workers outlive the manager.
        std::list<Hook> workers;
        CWorkerManager manager;
        for (const int32_t interval : intervals) {
            workers.emplace_back().interval = interval;
            manager.addWorker(workers.back());
        }
        EXPECT_EQ(manager.getInterval(), expected) << testing::PrintToString(intervals);
    }
    // Zero is not neutral here: the answer is 1, not 12.
    EXPECT_EQ(greatestCommonDivisor(0, 12), 1);
    EXPECT_EQ(greatestCommonDivisor(INT32_MIN, -1), -1);
}

TEST(WorkerManager, PassesTurnsDownAndIntervalsUp)
{
    Hook worker;
    worker.interval = 40;
    CWorkerManager child, parent;
    parent.addWorker(child);
    child.addWorker(worker);
    EXPECT_EQ(parent.getInterval(), 40);

    EXPECT_EQ(parent.getLastWorkTime(), 0);
    const int64_t before = getTimeManager()->getTimeMillis();
    parent.work();
    EXPECT_EQ(worker.calls, 1);
    EXPECT_GE(parent.getLastWorkTime(), before);
    EXPECT_LE(parent.getLastWorkTime(), getTimeManager()->getTimeMillis());

    // Even a worker that was never there is told, and the intervals are counted again all the way up.
    Hook stranger;
    worker.interval = 25;
    child.removeWorker(stranger);
    // It was told of a removal without ever being added, so its count goes from 0 to -1.
    EXPECT_EQ(stranger.managerCount, -1);
    EXPECT_EQ(parent.getInterval(), 25);

    child.removeWorker(worker);
    EXPECT_EQ(parent.getInterval(), 0);
    parent.removeWorker(child);
    // False, since removing the child has already made it forget the parent.
    EXPECT_FALSE(child.removeManager(parent));
}

TEST(WorkerManager, HoldsOnlyOwnedWorkersAndTakesLeaveOfAll)
{
    Hook owned, borrowed;
    {
        CWorkerManager manager;
        manager.addOwnedWorker(owned);
        manager.addWorker(borrowed);
        EXPECT_EQ(owned.getReferenceCount(), 2);
        EXPECT_EQ(borrowed.getReferenceCount(), 1);
        EXPECT_EQ(owned.managerCount + borrowed.managerCount, 2);
    }
    EXPECT_EQ(owned.getReferenceCount(), 1);
    EXPECT_EQ(owned.managerCount + borrowed.managerCount, 0);
}

TEST(WorkerManager, RunsEachRemainingWorkerOnceWhateverAWorkerRemoves)
{
    std::string log;
    Hook a{log, 'a'}, c{log, 'c'}, late{log, 'x'};
    CWorkerManager manager;
    P<Hook> b = makeObject<Hook>(log, 'b');
    P<Hook> d = makeObject<Hook>();
    c.onCall = [&] {
        log += 'c';
        // The manager only borrows b, so it must not touch b after this, even within the same
        // turn.
        if (b)
            manager.removeWorker(*std::exchange(b, nullptr));
    };
    d->onCall = [&, self = d.get()] {
        // The manager held d, yet d must live until its call ends, as the closure is still used
        // below.
        manager.removeWorker(*self);
        manager.addWorker(late);
        log += 'd';
    };
    for (Hook* worker : {&a, &a, b.get(), &c})
        manager.addWorker(*worker);
    manager.addOwnedWorker(*std::exchange(d, nullptr));

    manager.work();
    // The latest added runs first, a runs twice as it was added twice, and late waits for the next
    // turn.
    EXPECT_EQ(log, "dcaa");
    manager.work();
    EXPECT_EQ(log, "dcaaxcaa");
}
