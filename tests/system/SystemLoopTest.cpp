#include "foundation/errors/Errors.h"
#include "foundation/win32/UniqueHandle.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/system/Hook.h"
#include "tests/system/SystemFixture.h"

#include <algorithm>
#include <thread>

using namespace lumo;
using namespace lumo::win32;
using namespace support;

namespace {

class SystemLoop : public SystemFixture {
protected:
    SystemLoop() { window->addListener(messages); }

    void queue(std::function<void()> action) { system->queueAction(makeObject<Hook>(std::move(action))); }
    void queue(char letter) { system->queueAction(makeObject<Hook>(log, letter)); }
    void postMessage() { window->postMessage(WM_APP, 0, 0); }

    /// As a host's loop delivers the timer's message, taking nothing else from the queue.
    void dispatchTickAsHost()
    {
        MSG tick;
        ASSERT_TRUE(PeekMessageW(&tick, system->getWindowTimer()->getHandle(), WM_TIMER, WM_TIMER, PM_REMOVE));
        DispatchMessageW(&tick);
    }

    /// The node owns the hook.
    void linkCallback(const P<Hook>& hook)
    {
        WorkLoopCallback*& head = *system->getWorkLoopCallbacks();
        head = new WorkLoopCallback{
            {hook.get(), true}, [](void* context) { static_cast<Hook*>(context)->run(); }, hook.get(), head};
    }

    /// Hangs if this thread holds the mutex.
    void lockFromAnotherThread()
    {
        std::thread{[this] { system->setExitCode(system->getExitCode() + 1); }}.join();
    }

    std::string log;
    Hook messages{log, 'm'};
    const P<CMessageWindow> window = makeMessageWindow();
};

} // namespace

TEST_F(SystemLoop, TurnRunsWorkersMessagesActionsAndCallbacks)
{
    system->addOwnedWorker(*makeObject<Hook>(log, 'v'));
    system->addOwnedWorker(*makeObject<Hook>(log, 'w'));
    linkCallback(makeObject<Hook>(log, 'c'));
    queue([&] { queue('b'); });
    queue('a');
    postMessage();

    system->work();
    EXPECT_EQ(std::exchange(log, ""), "wvmabc");
    EXPECT_GT(system->getLastWorkTime(), 0);

    system->work();
    EXPECT_EQ(std::exchange(log, ""), "wv");
    postMessage();
    system->work();
    EXPECT_EQ(log, "wvmc");
}

TEST_F(SystemLoop, OtherThreadsGetInWhileTheTurnCallsOut)
{
    const auto lock = [this] { lockFromAnotherThread(); };
    system->addOwnedWorker(*makeObject<Hook>(lock));
    messages.onCall = lock;
    postMessage();
    queue(lock);

    system->work();
    EXPECT_EQ(system->getExitCode(), 3);
}

TEST_F(SystemLoop, FoldersAreServedWhileItWaitsForAMessage)
{
    messages.onCall = [this] { std::thread{[this] { log += system->getTempFolder() ? "t" : ""; }}.join(); };
    postMessage();
    system->processMessage();
    EXPECT_EQ(log, "t");
}

TEST_F(SystemLoop, TimerFollowsTheWorkersOnceTold)
{
    system->setMessageWindowEnabled(true);
    EXPECT_EQ(system->getWindowTimer()->getInterval(), 100);

    const P<Hook> worker = makeObject<Hook>();
    worker->interval = 10;
    system->addOwnedWorker(*worker);
    EXPECT_EQ(system->getInterval(), 10);
    EXPECT_EQ(system->getWindowTimer()->getInterval(), 100);

    for (const auto& [wanted, timed] : {std::pair{250, 250}, {0, 100}, {10, 20}}) {
        worker->interval = wanted;
        system->workerChanged(*worker);
        EXPECT_EQ(system->getWindowTimer()->getInterval(), timed);
    }

    system->setMessageWindowEnabled(true);
    EXPECT_EQ(system->getWindowTimer()->getInterval(), 20);
    pumpAsHostUntil([&] { return worker->calls > 0; });
    EXPECT_EQ(worker->calls, 1);
}

TEST_F(SystemLoop, TickLeavesTheHostItsQuit)
{
    system->addOwnedWorker(*makeObject<Hook>([] { PostQuitMessage(7); }));
    queue('a');
    postTick();
    EXPECT_EQ(pumpAsHost(), 7);
    EXPECT_EQ(log, "a");
}

TEST_F(SystemLoop, TickKeepsAQuitForItsOwnLoop)
{
    system->addOwnedWorker(*makeObject<Hook>([] { PostQuitMessage(7); }));
    postTick();
    system->runMessageLoop();
    EXPECT_EQ(pumpAsHost(), std::nullopt);
}

TEST_F(SystemLoop, HostsTickTakesNothingFromTheQueueAndCountsAsTheTurnsMessage)
{
    linkCallback(makeObject<Hook>(log, 'c'));
    queue('a');
    postMessage();
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    postTick();

    dispatchTickAsHost();
    EXPECT_EQ(std::exchange(log, ""), "ac");
    postTick();
    dispatchTickAsHost();
    EXPECT_EQ(std::exchange(log, ""), "c");

    // What the host's loop delivers itself.
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, window->getHandle(), WM_APP, WM_APP, PM_REMOVE));
    DispatchMessageW(&message);
    EXPECT_EQ(log, "m");
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(message.hwnd, nullptr);
}

TEST_F(SystemLoop, OwnLoopsTickDrainsTheQueueAndRunsTheCallbacks)
{
    linkCallback(makeObject<Hook>(log, 'c'));
    postTick();
    system->processMessage();
    EXPECT_EQ(std::exchange(log, ""), "c");

    postTick();
    postMessage();
    system->processMessage();
    EXPECT_EQ(log, "mc");
}

TEST_F(SystemLoop, TickDuringATurnIsSkippedWhoeverPumpsIt)
{
    int depth = 0, deepest = 0;
    const auto pumpLikeADialog = [&] {
        deepest = std::max(deepest, ++depth);
        postTick();
        pumpAsHost();
        --depth;
    };
    const P<Hook> worker = makeObject<Hook>(pumpLikeADialog);
    system->addOwnedWorker(*worker);

    postTick();
    dispatchTickAsHost();
    postTick();
    system->processMessage();
    queue(pumpLikeADialog);
    system->work();
    EXPECT_EQ(worker->calls, 3);
    EXPECT_EQ(deepest, 1);
}

TEST_F(SystemLoop, WorkerThatPumpsThroughSeveralTicksNestsNoTurn)
{
    system->getWindowTimer()->setInterval(20);
    int depth = 0, deepest = 0, ticksSeen = 0;
    const P<Hook> worker = makeObject<Hook>([&] {
        deepest = std::max(deepest, ++depth);
        // As a modal dialog would, for longer than the timer's interval.
        for (MSG message; ticksSeen < 3 && GetMessageW(&message, nullptr, 0, 0) > 0;) {
            ticksSeen += message.message == WM_TIMER;
            DispatchMessageW(&message);
        }
        --depth;
    });
    system->addOwnedWorker(*worker);

    pumpAsHostUntil([&] { return worker->calls >= 2; });
    EXPECT_EQ(worker->calls, 2);
    EXPECT_EQ(ticksSeen, 3);
    EXPECT_EQ(deepest, 1);
}

TEST_F(SystemLoop, ExceptionReachesOnlyItsOwnLoopAndLaterActionsStay)
{
    const auto fail = [] { throw CError(L"failed"); };
    queue(fail);
    queue('a');
    queue(fail);
    queue('b');

    postTick();
    EXPECT_NO_THROW(pumpAsHost());
    EXPECT_EQ(log, "");

    postTick();
    EXPECT_EQ(descriptionOf<CError>([&] { system->runMessageLoop(); }), L"failed");
    EXPECT_EQ(log, "a");

    const P<Hook> worker = makeObject<Hook>(fail);
    system->addOwnedWorker(*worker);
    postTick();
    EXPECT_THROW(system->processMessage(), CError);
    lockFromAnotherThread();

    system->removeWorker(*worker);
    system->work();
    EXPECT_EQ(log, "ab");
}

TEST_F(SystemLoop, SlowWorkerDoesNotNestTurns)
{
    // As if each run took longer than the interval.
    const P<Hook> worker = makeObject<Hook>([this] { postTick(); });
    system->addOwnedWorker(*worker);
    system->work();
    EXPECT_EQ(worker->calls, 1);
}

TEST_F(SystemLoop, ActionMayFreeTheFiringTimer)
{
    const HWND timerWindow = system->getWindowTimer()->getHandle();
    queue([this] { system->setMessageWindowEnabled(false); });
    queue('a');
    postTick();
    pumpAsHost();

    EXPECT_EQ(log, "a");
    EXPECT_FALSE(IsWindow(timerWindow));
    system->quit();
    EXPECT_TRUE(system->isQuitting());
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_USER, WM_APP, PM_REMOVE));
}

TEST_F(SystemLoop, IdlesOnceEachTimeTheQueueRunsEmpty)
{
    system->setMessageWindowEnabled(false);
    pumpAsHost();
    linkCallback(makeObject<Hook>(log, 'c'));
    Hook first{log, 'i'}, removed{log, 'x'};
    system->addWorkLoopListener(first);
    system->addWorkLoopListener(removed);
    system->addOwnedWorkLoopListener(*makeObject<Hook>([&] {
        log += 'j';
        first.calls == 1 ? postMessage() : system->quit();
    }));
    EXPECT_TRUE(system->removeWorkLoopListener(removed));
    EXPECT_FALSE(system->removeWorkLoopListener(removed));

    postMessage();
    postMessage();
    system->runMessageLoop();
    system->runMessageLoop();
    EXPECT_EQ(log, "mmcijmcij");
    system->removeWorkLoopListener(first);
}

TEST_F(SystemLoop, IdleListenerThatLeavesHidesNoOther)
{
    system->setMessageWindowEnabled(false);
    Hook second{log, 'b'};
    Hook first{[&] {
        log += 'a';
        system->removeWorkLoopListener(first);
    }};
    Hook last{[&] {
        log += 'c';
        system->quit();
    }};
    for (Hook* listener : {&first, &second, &last})
        system->addWorkLoopListener(*listener);

    system->runMessageLoop();
    EXPECT_EQ(log, "abc");
    system->removeWorkLoopListener(second);
    system->removeWorkLoopListener(last);
}

TEST_F(SystemLoop, QuitFromAnotherThreadNeedNotWaitForTheMessageThatProcessMessageAwaits)
{
    const lumo::win32::KernelHandle quitReturned{CreateEventW(nullptr, true, false, nullptr)};
    bool rescued = false;
    std::jthread quitter{[&] {
        // Answered only once this thread waits inside `processMessage`.
        SendMessageW(window->getHandle(), WM_NULL, 0, 0);
        system->quit();
        SetEvent(quitReturned.get());
    }};
    // Only if the quit waits: then a message must end the wait, or the test would hang.
    std::jthread rescuer{[&, thread = GetCurrentThreadId()] {
        if (WaitForSingleObject(quitReturned.get(), 10'000) == WAIT_TIMEOUT) {
            rescued = true;
            PostThreadMessageW(thread, WM_NULL, 0, 0);
        }
    }};
    system->processMessage();
    quitter.join();
    rescuer.join();
    EXPECT_FALSE(rescued);
    EXPECT_TRUE(system->isQuitting());
}

TEST_F(SystemLoop, QuitFromAnotherThreadWakesTheLoop)
{
    std::jthread other;
    messages.onCall = [&] {
        other = std::jthread{[this] {
            Sleep(20); // Either order passes, but only a loop that is asleep needs waking.
            system->quit();
        }};
    };
    postMessage();
    system->runMessageLoop();
    EXPECT_TRUE(system->isQuitting());
}

TEST_F(SystemLoop, EitherPumpTakesAQuitMessageAsAQuit)
{
    PostQuitMessage(0);
    while (system->pumpPendingMessage()) {
    }
    EXPECT_TRUE(system->isQuitting());

    system = makeObject<CSystem>();
    PostQuitMessage(0);
    system->runMessageLoop();
    EXPECT_EQ(pumpAsHost(), std::nullopt);
}

TEST_F(SystemLoop, NewestHandlerThatConsumesAMessageEndsItsWay)
{
    Hook older{log, 'g'}, newer{log, 'h'};
    system->addMessageHandler(older);
    system->addMessageHandler(newer);
    postMessage();
    system->processMessage();
    EXPECT_EQ(std::exchange(log, ""), "hgm");

    newer.consumesMessages = true;
    postMessage();
    system->work();
    EXPECT_EQ(log, "h");
    EXPECT_TRUE(system->removeMessageHandler(older) && system->removeMessageHandler(newer));
}

TEST_F(SystemLoop, DestructionOnAnotherThreadLetsGoOfEverything)
{
    const P<Hook> hook = makeObject<Hook>();
    system->addOwnedWorker(*hook);
    system->addOwnedWorkLoopListener(*hook);
    system->addSubSystem(L"type", hook);
    system->queueAction(hook);
    linkCallback(hook);
    const std::vector<HWND> windows = findThreadsMessageOnlyWindows();
    ASSERT_EQ(windows.size(), 3u); // with the test's own
    postTick();

    std::thread{[this] { system = nullptr; }}.join();
    pumpAsHost();
    EXPECT_EQ(hook->getReferenceCount(), 1);
    EXPECT_EQ(hook->managerCount, 0);
    EXPECT_EQ(hook->calls, 0);
    EXPECT_EQ(findThreadsMessageOnlyWindows(), std::vector{window->getHandle()});
}
