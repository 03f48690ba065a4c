// The turn that the timer triggers, and the message loop for a program that hands its thread to the library.

#include "system/CSystem.h"

#include "foundation/containers/ListenerWalks.h"
#include "foundation/sync/MutexUnlock.h"

#include <algorithm>
#include <utility>

namespace lumo::win32 {
namespace {

/// Means nothing; it wakes a loop that is waiting, so that it sees the quit flag.
constexpr UINT wakeUpMessage = WM_USER + 333;

bool takeMessage(MSG& message)
{
    return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
}

/// Counts the calling thread among those in a turn, for as long as it lives. Made and destroyed under the mutex.
class TurnMark {
public:
    explicit TurnMark(std::vector<DWORD>& threads) : threads(threads) { threads.push_back(thread); }
    ~TurnMark() { threads.erase(std::ranges::find(threads, thread)); }

    TurnMark(const TurnMark&) = delete;
    TurnMark& operator=(const TurnMark&) = delete;

    static bool isIn(const std::vector<DWORD>& threads)
    {
        return std::ranges::count(threads, GetCurrentThreadId()) > 0;
    }

private:
    std::vector<DWORD>& threads;
    const DWORD thread = GetCurrentThreadId();
};

} // namespace

void CSystem::onTimer(CWindowTimer&)
{
    turn(tickIsFromOwnLoop.exchange(false) ? TurnCause::ownLoopTick : TurnCause::hostsTick);
}

void CSystem::work()
{
    turn(TurnCause::call);
}

void CSystem::turn(TurnCause cause)
{
    const MutexLock lock{mutex};
    // A worker or an action that pumps, as a dialog or a COM wait does, would start turn after turn inside this one.
    if (cause != TurnCause::call && TurnMark::isIn(turningThreads))
        return;
    const TurnMark mark{turningThreads};

    stampWorkTime();
    forEachNewestFirst(workers, [this](IWorker& worker) {
        const MutexUnlock unlock{mutex};
        worker.work();
    });

    // A tick is its turn's one message. Under the host's loop the host takes every other one itself: a turn that took
    // them would lose its thread messages, pass over its accelerators and dialogs, and run its handlers above frames
    // of a library that they may unload. Our own loops, and whoever calls `work`, have the queue drained.
    bool hadMessages = cause != TurnCause::call;
    if (cause != TurnCause::hostsTick)
        hadMessages = drainMessages(cause == TurnCause::ownLoopTick) || hadMessages;
    stampWorkTime();
    const bool hadActions = runActions();
    if (hadMessages || hadActions)
        runCallbacks();
}

bool CSystem::drainMessages(bool inOwnLoop)
{
    const MutexUnlock unlock{mutex};
    bool hadMessages = false;
    for (MSG message; takeMessage(message);) {
        // The turn that drains stands for the next tick too.
        if (isOwnTick(message))
            continue;

        hadMessages = true;
        if (message.message == WM_QUIT) {
            quit();
            // Whoever called knows nothing of our flag, and needs the message itself.
            if (!inOwnLoop) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
        }
        deliver(message);
    }
    return hadMessages;
}

bool CSystem::runActions()
{
    const bool hadActions = !actionQueue.empty();
    while (!actionQueue.empty()) {
        const P<IAction> action = std::move(actionQueue.front());
        actionQueue.pop_front();
        const MutexUnlock unlock{mutex};
        action->run();
    }
    return hadActions;
}

void CSystem::runCallbacks()
{
    for (const WorkLoopCallback* next = workLoopCallbacks; next;) {
        // A callback may unlink and delete its own node.
        const WorkLoopCallback* const node = std::exchange(next, next->next);
        node->callback(node->context);
    }
}

void CSystem::runMessageLoop()
{
    while (!isQuitting()) {
        if (hasIdleWork()) {
            if (pumpPendingMessage())
                continue;
            runIdleWork();
            // Without a message window, a quit from the idle work sends nothing that would end the wait.
            if (isQuitting())
                return;
        }
        waitAndDispatchMessage();
    }
}

bool CSystem::hasIdleWork() const
{
    return workLoopCallbacks || workLoopListeners.getCount() > 0;
}

void CSystem::runIdleWork()
{
    const MutexLock lock{mutex};
    runCallbacks();
    forEachOldestFirst(workLoopListeners, [](IWorkLoopListener& listener) { listener.onIdle(); });
}

void CSystem::processMessage()
{
    // Without the mutex: a `quit` from another thread would wait for some unrelated message.
    waitAndDispatchMessage();
}

bool CSystem::pumpPendingMessage()
{
    MSG message;
    if (!takeMessage(message))
        return false;
    if (message.message == WM_QUIT)
        quit();
    deliverInOwnLoop(message);
    return true;
}

void CSystem::waitAndDispatchMessage()
{
    MSG message;
    const BOOL result = GetMessageW(&message, nullptr, 0, 0);
    if (result == -1)
        return;
    deliverInOwnLoop(message);
    if (result == 0)
        quit();
}

bool CSystem::isOwnTick(const MSG& message) const
{
    if (message.message != WM_TIMER || !message.hwnd)
        return false;
    const P<CWindowTimer> timer = getWindowTimer();
    return timer && message.hwnd == timer->getHandle();
}

void CSystem::deliver(MSG& message)
{
    if (!preTranslateMessage(message))
        CMessageWindow::dispatch(message);
}

void CSystem::deliverInOwnLoop(MSG& message)
{
    if (preTranslateMessage(message))
        return;

    // Only the turn of this very tick is ours. One under a loop nested in it, such as a dialog's, is the host's again.
    tickIsFromOwnLoop = isOwnTick(message);
    CMessageWindow::dispatch(message);
    tickIsFromOwnLoop = false;
}

bool CSystem::preTranslateMessage(MSG& message)
{
    return anyNewestFirst(messageHandlers,
                          [&](IWin32SystemMessageHandler& handler) { return handler.handleMessage(message); });
}

void CSystem::queueAction(P<IAction> action)
{
    const MutexLock lock{mutex};
    if (action)
        actionQueue.push_back(std::move(action));
}

void CSystem::quit()
{
    const MutexLock lock{mutex};
    quitting = true;
    if (messageWindow)
        messageWindow->postMessage(wakeUpMessage, 0, 0);
}

bool CSystem::isQuitting() const
{
    const MutexLock lock{mutex};
    return quitting;
}

void CSystem::setExitCode(int32_t code)
{
    const MutexLock lock{mutex};
    exitCode = code;
}

int32_t CSystem::getExitCode() const
{
    const MutexLock lock{mutex};
    return exitCode;
}

void CSystem::addWorkLoopListener(IWorkLoopListener& listener)
{
    workLoopListeners.addFrail(&listener);
}

void CSystem::addOwnedWorkLoopListener(IWorkLoopListener& listener)
{
    workLoopListeners.add(&listener);
}

bool CSystem::removeWorkLoopListener(IWorkLoopListener& listener)
{
    return workLoopListeners.remove(&listener);
}

WorkLoopCallback** CSystem::getWorkLoopCallbacks()
{
    return &workLoopCallbacks;
}

void CSystem::addMessageHandler(IWin32SystemMessageHandler& handler)
{
    messageHandlers.addFrail(&handler);
}

bool CSystem::removeMessageHandler(IWin32SystemMessageHandler& handler)
{
    return messageHandlers.remove(&handler);
}

bool pumpPendingMessage()
{
    return checkedDynamicCast<CSystem>(getSystem())->pumpPendingMessage();
}

void waitAndDispatchMessage()
{
    checkedDynamicCast<CSystem>(getSystem())->waitAndDispatchMessage();
}

} // namespace lumo::win32
