#include "foundation/errors/ObjectErrors.h"
#include "tests/support/Errors.h"
#include "tests/support/HostLoop.h"
#include "tests/support/PrintString.h"
#include "tests/system/Hook.h"

#include <algorithm>
#include <thread>

using namespace lumo;
using namespace lumo::win32;
using namespace support;

namespace {

using MessageWindow = QuietQueue;
using WindowTimer = QuietQueue;

bool isInThisModule(ULONG_PTR address)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(address), &module);
    return module == GetModuleHandleW(nullptr);
}

P<CWindowTimer> startTimer(Hook& listener, int32_t interval = oneHour)
{
    P<CWindowTimer> timer = makeObject<CWindowTimer>(nullptr, interval);
    timer->addListener(static_cast<CWindowTimer::ITimerListener&>(listener));
    timer->start();
    return timer;
}

} // namespace

TEST_F(MessageWindow, IsHiddenAndLivesAsLongAsItsObject)
{
    P<CMessageWindow> window = makeMessageWindow();
    const P<CMessageWindow> child = makeMessageWindow(window->getHandle());
    const HWND handle = window->getHandle();

    wchar_t text[64]{};
    GetClassNameW(handle, text, std::size(text));
    EXPECT_STREQ(text, hiddenWindowClass);
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(GetWindow(child->getHandle(), GW_OWNER), handle);

    SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u0416 default"));
    GetWindowTextW(handle, text, std::size(text));
    EXPECT_STREQ(text, L"\u0416 default");

    window = nullptr;
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(child->getHandle(), nullptr);
    EXPECT_EQ(descriptionOf<CError>([&] { makeMessageWindow(handle); }), L"Error creating window.");
}

TEST_F(MessageWindow, IsMessageOnlyUnlessItMustHearBroadcasts)
{
    const P<CMessageWindow> window = makeMessageWindow();
    const P<CWindowTimer> timer = makeWindowTimer();
    const P<CMessageWindow> listening = makeMessageWindow(topLevel);
    EXPECT_TRUE(std::ranges::is_permutation(findThreadsMessageOnlyWindows(),
                                            std::vector{window->getHandle(), timer->getHandle()}));
    EXPECT_EQ(findThreadsTopLevelWindows(), std::vector{listening->getHandle()});
}

TEST_F(MessageWindow, TellsListenersNewestFirstWithWholeParameters)
{
    std::string log;
    Hook a{log, 'a'}, b{log, 'b'};
    const P<CMessageWindow> window = makeMessageWindow();
    window->addListener(a);
    window->addListener(b);

    EXPECT_TRUE(window->postMessage(WM_APP, UINTPTR_MAX - 1, INTPTR_MIN));
    pumpAsHost();
    EXPECT_EQ(log, "ba");
    EXPECT_EQ(a.parameters, std::pair(WPARAM{UINTPTR_MAX - 1}, LPARAM{INTPTR_MIN}));
    EXPECT_TRUE(window->removeListener(a));
    EXPECT_FALSE(window->removeListener(a));
}

TEST_F(MessageWindow, SurvivesAListenerThatFreesOtherListenersAndTheWindow)
{
    P<CMessageWindow> window = makeMessageWindow();
    const HWND handle = window->getHandle();
    Hook first;
    P<Hook> second = makeObject<Hook>([] { ADD_FAILURE(); });
    Hook third{[&] {
        window->removeListener(*std::exchange(second, nullptr));
        window = nullptr;
    }};
    for (Hook* listener : {&first, second.get(), &third})
        window->addListener(*listener);

    SendMessageW(handle, WM_APP, 0, 0);
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(MessageWindow, GivesAnExceptionOnlyToTheLibrarysOwnDispatch)
{
    const P<CMessageWindow> window = makeMessageWindow();
    Hook failing{[] { throw CError(L"failed"); }};
    window->addListener(failing);
    const MSG message{window->getHandle(), WM_APP, 0, 0, 0, {}};

    EXPECT_EQ(descriptionOf<CError>([&] { CMessageWindow::dispatch(message); }), L"failed");
    EXPECT_NO_THROW(DispatchMessageW(&message));

    failing.onCall = [&] {
        if (failing.calls > 3)
            throw CError(L"under a nested dispatcher");
        DispatchMessageW(&message);
    };
    EXPECT_NO_THROW(CMessageWindow::dispatch(message));
    EXPECT_EQ(failing.calls, 4);
}

TEST_F(MessageWindow, IsEnteredOnlyFromOutsideTheLibraryAndKeepsItsEntryWhenDestroyedOnAnotherThread)
{
    Hook listener;
    P<CWindowTimer> timer = startTimer(listener, 10);
    const HWND handle = timer->getHandle();
    EXPECT_TRUE(isWindowEntry(GetWindowLongPtrW(handle, GWLP_WNDPROC)));
    EXPECT_FALSE(isInThisModule(GetWindowLongPtrW(handle, GWLP_WNDPROC)));

    // This thread does not pump meanwhile: waiting for it would hang.
    std::thread{[&] { timer = nullptr; }}.join();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_TRUE(isWindowEntry(GetWindowLongPtrW(handle, GWLP_WNDPROC)));
    EXPECT_FALSE(isInThisModule(GetClassLongPtrW(handle, GCLP_WNDPROC)));
    EXPECT_FALSE(KillTimer(handle, 17));

    pumpAsHost();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(listener.calls, 0);
}

TEST_F(MessageWindow, ForgetsItsHandleWhenItsThreadEnds)
{
    Hook listener;
    P<CWindowTimer> timer;
    std::thread{[&] { timer = startTimer(listener); }}.join();
    const P<CMessageWindow> successor = makeMessageWindow();

    EXPECT_EQ(timer->getHandle(), nullptr);
    EXPECT_FALSE(timer->postMessage(WM_APP, 0, 0));
    timer->setInterval(10);
    EXPECT_FALSE(timer->isRunning());
    timer = nullptr;

    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
    pumpAsHost();
    EXPECT_NE(successor->getHandle(), nullptr);
}

TEST_F(MessageWindow, ClassGoesWithItsRegistrationUnlessAWindowIsLeft)
{
    const auto isRegistered = [] {
        WNDCLASSW description;
        return GetClassInfoW(WindowClass::getModule(), hiddenWindowClass, &description) != 0;
    };
    const auto unload = [] { WindowClass{}; };

    P<CMessageWindow> window = makeMessageWindow();
    std::thread{[&] {
        window = nullptr;
        unload();
    }}.join();
    EXPECT_TRUE(isRegistered());

    Hook listener;
    window = makeMessageWindow();
    window->addListener(listener);
    window->postMessage(WM_APP, 0, 0);
    pumpAsHost();
    EXPECT_EQ(listener.calls, 1);

    window = nullptr;
    unload();
    EXPECT_FALSE(isRegistered());
}

TEST_F(WindowTimer, TicksByItselfAtTheIntervalSetLast)
{
    Hook listener;
    const P<CWindowTimer> timer = startTimer(listener);
    timer->setInterval(10);
    pumpAsHostUntil([&] { return listener.calls == 2; });
    EXPECT_EQ(listener.calls, 2);

    EXPECT_TRUE(descriptionOf<CInvalidArgError>([&] {
                    timer->setInterval(-1);
                })->count(L"window timer intervals have to be >=0"));
    EXPECT_EQ(timer->getInterval(), 10);

    timer->stop();
    timer->setInterval(0);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(WindowTimer, CallsForEachTickOfItsRunningStartAndPassesOverOthers)
{
    Hook listener;
    const P<CWindowTimer> timer = startTimer(listener);
    const WPARAM earlier = timer->getTimerId();
    postTick(*timer);
    timer->setInterval(oneHour - 1);
    postTick(*timer, earlier);
    postTick(*timer, 0);
    postTick(*timer, timer->getTimerId() + 1);
    pumpAsHost();
    EXPECT_EQ(listener.calls, 0);

    for (int tick = 0; tick < 3; ++tick)
        postTick(*timer);
    pumpAsHost();
    EXPECT_EQ(listener.calls, 3);
    for (int tick = 0; tick < 2; ++tick)
        SendMessageW(timer->getHandle(), WM_TIMER, timer->getTimerId(), 0);
    EXPECT_EQ(listener.calls, 5);

    const WPARAM stopped = timer->getTimerId();
    postTick(*timer);
    timer->stop();
    postTick(*timer, stopped);
    pumpAsHost();
    timer->start();
    EXPECT_NE(timer->getTimerId(), stopped);
    postTick(*timer, stopped);
    pumpAsHost();
    EXPECT_EQ(listener.calls, 5);
}

TEST_F(WindowTimer, CallsForEveryTickThatAHostLoopDispatchesWhateverTheLoopLookedAtBefore)
{
    Hook listener;
    const P<CWindowTimer> timer = startTimer(listener, 5);
    // The loop takes only messages up to WM_APP, so this one waits all along, and its look-ahead sees it.
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 0, 0);
    int ticks = 0;
    while (ticks < 20) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, WM_APP, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_TIMER);
            continue;
        }
        MSG ahead;
        PeekMessageW(&ahead, nullptr, 0, 0, PM_NOREMOVE);
        ticks += message.message == WM_TIMER && message.hwnd == timer->getHandle();
        DispatchMessageW(&message);
    }
    EXPECT_EQ(listener.calls, ticks);
    MSG waiting;
    EXPECT_TRUE(PeekMessageW(&waiting, nullptr, WM_APP + 1, WM_APP + 1, PM_REMOVE));
}

TEST_F(WindowTimer, NeitherItsTickNorItsStopDeliversAMessageThatAnotherThreadSent)
{
    Hook listener;
    const P<CWindowTimer> timer = startTimer(listener);
    Hook handler;
    const P<CMessageWindow> window = makeMessageWindow();
    window->addListener(handler);
    postTick(*timer);
    MSG tick;
    EXPECT_TRUE(PeekMessageW(&tick, timer->getHandle(), WM_TIMER, WM_TIMER, PM_REMOVE));
    PostQuitMessage(41);

    std::jthread sender{[&] { SendMessageW(window->getHandle(), WM_APP, 0, 0); }};
    waitForSentMessage();
    DispatchMessageW(&tick);
    timer->stop();
    EXPECT_EQ(std::pair(listener.calls, handler.calls), std::pair(1, 0));
    EXPECT_EQ(pumpAsHost(), 41);
    EXPECT_EQ(handler.calls, 1);
}
