#include "foundation/errors/Errors.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/system/Hook.h"
#include "tests/system/SystemFixture.h"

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

TEST_F(SystemLoop, TickHandsAQuitBackToTheHost)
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

TEST_F(SystemLoop, TickHandsAQuitBackToADialogInsideItsOwnLoop)
{
    std::optional<int> seenByDialog;
    queue([&] {
        system->addOwnedWorker(*makeObject<Hook>([] { PostQuitMessage(7); }));
        postTick();
        seenByDialog = pumpAsHost();
    });
    postTick();
    system->processMessage();
    EXPECT_EQ(seenByDialog, 7);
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
    const HWND timerWindow = system->getWindowTimer()->getHandle();
    const HWND messageWindow = GetWindow(timerWindow, GW_OWNER);
    ASSERT_TRUE(IsWindow(messageWindow));
    postTick();

    std::thread{[this] { system = nullptr; }}.join();
    pumpAsHost();
    EXPECT_EQ(hook->getReferenceCount(), 1);
    EXPECT_EQ(hook->managerCount, 0);
    EXPECT_EQ(hook->calls, 0);
    EXPECT_FALSE(IsWindow(timerWindow) || IsWindow(messageWindow));
}
