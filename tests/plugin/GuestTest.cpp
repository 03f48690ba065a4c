// The library as a guest in somebody else's process: threads, message loops, unloading.

#include "foundation/win32/UniqueHandle.h"
#include "tests/plugin/PluginTest.h"
#include "tests/support/ThreadWindows.h"
#include "tests/support/heap/GuardedHeap.h"
#include "tools/Footprint.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using host::findPluginWindows;
using host::findTopLevelWindows;
using host::Plugin;

namespace {

class Guest : public testing::Test {
protected:
    void TearDown() override
    {
        pumpMessages();
        EXPECT_FALSE(GetModuleHandleW(L"bexoVorbis.dll")) << "the library must really unload";
        EXPECT_EQ(findPluginWindows().size(), 0u);
    }

    /// Also makes the library throw, which is what sets up the runtime's state for a thread.
    void play(const Plugin& plugin) const
    {
        EXPECT_FALSE(plugin.open(missing));
        const Stream stream = plugin.open(path);
        ASSERT_TRUE(stream);
        EXPECT_EQ(readToEnd(*stream).size(), bytesPerSecond / 50);
    }

    static void pumpMessages()
    {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    }

    /// Waits for a tick of the library's timer, and takes it from the queue.
    static MSG takeTick()
    {
        MSG tick{};
        GetMessageW(&tick, nullptr, WM_TIMER, WM_TIMER);
        return tick;
    }

    /// The library's timer works if a tick that the host dispatches reaches live code, and takes nothing from the
    /// queue: neither the host's own messages nor a tick queued behind it. The windows enter the library through code
    /// of their own, outside any module.
    static bool timerWorks()
    {
        const MSG tick = takeTick();
        MEMORY_BASIC_INFORMATION procedure{};
        VirtualQuery(reinterpret_cast<void*>(GetWindowLongPtrW(tick.hwnd, GWLP_WNDPROC)), &procedure, sizeof procedure);
        constexpr LPARAM marked = 0x5EED; // The system's ticks carry no timer procedure.
        PostMessageW(tick.hwnd, WM_TIMER, tick.wParam, marked);
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        DispatchMessageW(&tick);

        MSG behind, own;
        return procedure.State == MEM_COMMIT && procedure.Protect == PAGE_EXECUTE_READ &&
               PeekMessageW(&behind, tick.hwnd, WM_TIMER, WM_TIMER, PM_REMOVE) && behind.lParam == marked &&
               PeekMessageW(&own, threadMessagesOnly, WM_APP, WM_APP, PM_REMOVE);
    }

    static bool isPluginTick(const MSG& message)
    {
        return message.message == WM_TIMER && std::ranges::count(findPluginWindows(), message.hwnd) > 0;
    }

    /// This thread opens a file and then runs the host's loop, while another releases everything and frees the library
    /// at another moment of the timer's 100 ms in each round.
    void unloadOnAnotherThreadWhilePumping(void (*pump)(HANDLE unloaded));

    // The loops that hosts run, each until the library has been unloaded: one that waits for input, one that only
    // peeks, and one that takes each message in turn until it is told to quit. And one that hands the library each
    // tick again at once, so that a tick is nearly always under way.
    static void waitsForInput(HANDLE unloaded);
    static void onlyPeeks(HANDLE unloaded);
    static void takesEach(HANDLE unloaded);
    static void ticksOnAndOn(HANDLE unloaded);

    static inline const HWND threadMessagesOnly = reinterpret_cast<HWND>(-1); ///< PeekMessage's filter for them.

    support::ScratchFolder folder;
    const std::wstring path = folder.write(L"a.ogg", support::encodeTones(48000, 2, 960));
    const std::wstring missing = folder.path(L"missing.ogg");
};

/// The instructions through which the library's windows enter it, outside its image.
void* findWindowEntry()
{
    return reinterpret_cast<void*>(GetWindowLongPtrW(findPluginWindows().at(0), GWLP_WNDPROC));
}

/// Whether code is there. Freed pages may have been given to another allocation since, but not as code.
bool isCode(void* address)
{
    MEMORY_BASIC_INFORMATION memory{};
    VirtualQuery(address, &memory, sizeof memory);
    return memory.State == MEM_COMMIT && memory.Protect == PAGE_EXECUTE_READ;
}

/// Keeps an unloaded library's addresses inaccessible, so that it cannot come back there and a stale jump crashes.
class Tombstone {
public:
    Tombstone(HMODULE module, size_t size) : pages(VirtualAlloc(module, size, MEM_RESERVE, PAGE_NOACCESS))
    {
        EXPECT_EQ(pages, module);
    }
    ~Tombstone() { VirtualFree(pages, 0, MEM_RELEASE); }

    /// Read while the library is loaded.
    static size_t sizeOf(HMODULE module)
    {
        const auto* const image = reinterpret_cast<const BYTE*>(module);
        const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
        return reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew)->OptionalHeader.SizeOfImage;
    }

private:
    void* pages;
};

/// A loaded library with an open stream, of which a host's handler lets go together with the library. The library's
/// addresses then stay inaccessible, so that a return into it crashes.
struct Loaded {
    explicit Loaded(const std::wstring& path) : stream(plugin->open(path)) {}

    void releaseEverything()
    {
        stream.reset();
        plugin.reset();
        tombstone.emplace(module, size);
    }

    std::optional<Plugin> plugin{std::in_place};
    const HMODULE module = plugin->getModule();
    const size_t size = Tombstone::sizeOf(module);
    Stream stream;
    std::optional<Tombstone> tombstone;
};

/// A window of the host's own, which runs a function for each WM_APP.
class HostWindow {
public:
    explicit HostWindow(std::function<void()> onMessage) : onMessage(std::move(onMessage))
    {
        WNDCLASSW description{};
        description.lpfnWndProc = procedure;
        description.lpszClassName = className;
        RegisterClassW(&description); // or it is there from an earlier test
        handle = CreateWindowW(className, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~HostWindow() { DestroyWindow(handle); }

    HWND handle = nullptr;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP)
            reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))->onMessage();
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static constexpr wchar_t className[] = L"bexo.test.HostWindow";
    std::function<void()> onMessage;
};

/// A desktop of the test's own, whose broadcasts reach no other program's windows.
class Desktop {
public:
    Desktop() : handle(CreateDesktopW(L"bexo.test.Guest", nullptr, nullptr, 0, GENERIC_ALL, nullptr))
    {
        EXPECT_TRUE(handle);
    }
    ~Desktop() { CloseDesktop(handle); }

    /// For a thread that has no window yet.
    void enter() const { EXPECT_TRUE(SetThreadDesktop(handle)); }

private:
    HDESK handle;
};

} // namespace

TEST_F(Guest, MakesNoWindowUntilTheFirstOpen)
{
    const Plugin plugin;
    const auto source = plugin.createSource();
    EXPECT_EQ(findPluginWindows().size(), 0u);
    play(plugin);
    play(plugin);
    EXPECT_EQ(findPluginWindows().size(), 2u);
    for (const HWND window : findPluginWindows())
        EXPECT_TRUE(support::isMessageOnly(window)) << "broadcasts would reach it";
}

TEST_F(Guest, StallsNoMessageNorBroadcastWhileADecodingThreadDoesNotPump)
{
    const Plugin plugin;
    const Desktop desktop;
    const lumo::win32::KernelHandle decoded{CreateEventW(nullptr, true, false, nullptr)};
    const lumo::win32::KernelHandle answered{CreateEventW(nullptr, true, false, nullptr)};
    std::jthread decoder{[&] {
        desktop.enter();
        play(plugin);
        SetEvent(decoded.get());
        WaitForSingleObject(answered.get(), INFINITE);
    }};
    WaitForSingleObject(decoded.get(), INFINITE);

    std::jthread{[&] {
        desktop.enter();
        EXPECT_EQ(findPluginWindows().size(), 2u); // on that desktop
        for (const HWND window : findTopLevelWindows()) {
            DWORD_PTR result = 0;
            EXPECT_TRUE(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 100, &result));
        }
        const ULONGLONG start = GetTickCount64();
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, 0, SMTO_NORMAL, 1000, nullptr);
        EXPECT_LT(GetTickCount64() - start, 100u);
    }}.join();
    SetEvent(answered.get());
}

TEST_F(Guest, LeavesTheHostEveryThreadMessageWhileItsTimerTicks)
{
    const Plugin plugin;
    play(plugin);

    // Each batch waits behind a tick that is due.
    constexpr int count = 200, batch = 50;
    int posted = 0, received = 0, ticksSincePosting = 0;
    for (MSG message; received < count && ticksSincePosting < 3 && GetMessageW(&message, nullptr, 0, 0) > 0;) {
        if (isPluginTick(message)) {
            if (posted == count)
                ++ticksSincePosting;
            for (const int end = std::min(posted + batch, count); posted < end; ++posted)
                PostThreadMessageW(GetCurrentThreadId(), WM_APP, posted, 0);
        }
        if (!message.hwnd && message.message == WM_APP)
            ++received;
        DispatchMessageW(&message);
    }
    EXPECT_EQ(received, count);
}

TEST_F(Guest, MayBeUnloadedFromAHostsHandlerThatWaitedBehindItsTick)
{
    for (int round = 0; round < 20; ++round) {
        Loaded loaded{path};
        ASSERT_TRUE(loaded.stream);
        const HostWindow window{[&] { loaded.releaseEverything(); }};
        for (MSG message; loaded.plugin && GetMessageW(&message, nullptr, 0, 0) > 0;) {
            if (isPluginTick(message))
                PostMessageW(window.handle, WM_APP, 0, 0);
            DispatchMessageW(&message);
        }
        EXPECT_TRUE(loaded.tombstone);
    }
}

TEST_F(Guest, MayBeUnloadedFromAMessageThatAnotherThreadSentWhileItsTickWaited)
{
    for (int round = 0; round < 10; ++round) {
        Loaded loaded{path};
        ASSERT_TRUE(loaded.stream);
        bool dispatched = false;
        const HostWindow window{[&] {
            EXPECT_TRUE(dispatched) << "ran inside the tick";
            loaded.releaseEverything();
        }};
        const MSG tick = takeTick();
        std::jthread sender{[&] { SendMessageW(window.handle, WM_APP, 0, 0); }};
        support::waitForSentMessage();
        DispatchMessageW(&tick);
        dispatched = true;
        pumpMessages();
        sender.join();
        EXPECT_TRUE(loaded.tombstone);
    }
}

TEST_F(Guest, ServesEightThreadsThatRaceForTheFirstOpen)
{
    const std::wstring longer = folder.write(L"b.ogg", support::encodeTones(32000, 2, 16000));
    const Plugin plugin;
    std::string results[8];

    // A kernel event, not std::latch: this runtime's latch checks the count outside its lock and is woken without it,
    // so a thread can miss the wake-up and sleep for ever.
    const lumo::win32::KernelHandle start{CreateEventW(nullptr, true, false, nullptr)};
    std::atomic<int> ready = 0;
    {
        std::vector<std::jthread> threads;
        for (std::string& result : results)
            threads.emplace_back([&] {
                ++ready;
                WaitForSingleObject(start.get(), INFINITE);
                if (const Stream stream = plugin.open(longer))
                    result = readToEnd(*stream, 1000);
                play(plugin);
            });
        while (ready < std::ssize(results))
            Sleep(1);
        SetEvent(start.get());
    }
    const std::string alone = readToEnd(*plugin.open(longer));
    EXPECT_EQ(std::ranges::count(results, alone), 8);
}

TEST_F(Guest, ComesBackAtAnotherAddress)
{
    std::optional<Plugin> plugin{std::in_place};
    play(*plugin);
    const HMODULE first = plugin->getModule();
    const size_t size = Tombstone::sizeOf(first);
    plugin.reset();
    EXPECT_EQ(findPluginWindows().size(), 0u);

    const Tombstone tombstone{first, size};
    plugin.emplace();
    play(*plugin);
    EXPECT_TRUE(timerWorks());
}

TEST_F(Guest, CanBeUnloadedByAThreadThatDoesNotOwnItsWindows)
{
    for (const bool elsewhere : {false, true}) {
        std::optional<Plugin> plugin{std::in_place};
        play(*plugin);
        const HMODULE first = plugin->getModule();
        const size_t size = Tombstone::sizeOf(first);
        const MSG lateTick = takeTick();
        std::thread{[&] { plugin.reset(); }}.join();

        std::optional<Tombstone> tombstone{std::in_place, first, size};
        DispatchMessageW(&lateTick);
        for (const HWND window : findPluginWindows())
            SendMessageW(window, WM_NULL, 0, 0);

        // The next load meets the old windows and their class.
        if (!elsewhere)
            tombstone.reset();
        plugin.emplace();
        play(*plugin);
        pumpMessages();
        EXPECT_EQ(findPluginWindows().size(), 2u);
        EXPECT_TRUE(timerWorks());
    }
}

void Guest::waitsForInput(HANDLE unloaded)
{
    while (MsgWaitForMultipleObjects(1, &unloaded, false, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        pumpMessages();
}

void Guest::onlyPeeks(HANDLE unloaded)
{
    while (WaitForSingleObject(unloaded, 0) == WAIT_TIMEOUT)
        pumpMessages();
}

void Guest::takesEach(HANDLE)
{
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
}

void Guest::ticksOnAndOn(HANDLE unloaded)
{
    for (MSG message; WaitForSingleObject(unloaded, 0) == WAIT_TIMEOUT;) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (isPluginTick(message))
            PostMessageW(message.hwnd, WM_TIMER, message.wParam, 0);
        DispatchMessageW(&message);
    }
}

void Guest::unloadOnAnotherThreadWhilePumping(void (*pump)(HANDLE unloaded))
{
    const DWORD windowsThread = GetCurrentThreadId();
    for (int round = 0; round < 50; ++round) {
        Loaded loaded{path};
        ASSERT_TRUE(loaded.stream);
        EXPECT_EQ(readToEnd(*loaded.stream).size(), bytesPerSecond / 50);
        void* const entry = findWindowEntry();
        const lumo::win32::KernelHandle unloaded{CreateEventW(nullptr, true, false, nullptr)};
        std::jthread unloader{[&] {
            Sleep(round * 7 % 110);
            loaded.releaseEverything();
            SetEvent(unloaded.get());
            PostThreadMessageW(windowsThread, WM_QUIT, 0, 0);
        }};
        pump(unloaded.get());
        unloader.join();
        EXPECT_TRUE(loaded.tombstone);
        pumpMessages();
        ASSERT_EQ(findPluginWindows().size(), 0u) << "round " << round;
        EXPECT_FALSE(isCode(entry)) << "the windows' way in is left";
    }
}

TEST_F(Guest, CanBeUnloadedByAnotherThreadWhileItsWindowsThreadWaitsForInput)
{
    unloadOnAnotherThreadWhilePumping(waitsForInput);
}

TEST_F(Guest, CanBeUnloadedByAnotherThreadWhileItsWindowsThreadOnlyPeeks)
{
    unloadOnAnotherThreadWhilePumping(onlyPeeks);
}

TEST_F(Guest, CanBeUnloadedByAnotherThreadWhileItsWindowsThreadTakesEachMessage)
{
    unloadOnAnotherThreadWhilePumping(takesEach);
}

TEST_F(Guest, CanBeUnloadedByAnotherThreadWhileATickIsNearlyAlwaysUnderWay)
{
    unloadOnAnotherThreadWhilePumping(ticksOnAndOn);
}

TEST_F(Guest, ReturnsAtOnceFromAnUnloadWhileItsWindowsThreadWaitsForIt)
{
    Loaded loaded{path};
    ASSERT_TRUE(loaded.stream);
    EXPECT_EQ(readToEnd(*loaded.stream).size(), bytesPerSecond / 50);
    void* const entry = findWindowEntry();
    Sleep(150); // so that a tick waits in the queue
    std::jthread{[&] { loaded.releaseEverything(); }}.join();
    EXPECT_TRUE(loaded.tombstone);

    // Until this thread pumps, its two windows and their way in are all that is left.
    EXPECT_EQ(findPluginWindows().size(), 2u);
    EXPECT_TRUE(isCode(entry));
    pumpMessages();
    EXPECT_EQ(findPluginWindows().size(), 0u);
    EXPECT_FALSE(isCode(entry));
}

TEST_F(Guest, OutlivesTheThreadThatOpenedTheFirstFile)
{
    std::optional<Plugin> plugin{std::in_place};
    Stream stream;
    std::thread{[&] { stream = plugin->open(path); }}.join();

    // These may well get the ended thread's window handles.
    HWND hosts[4];
    for (HWND& window : hosts)
        window = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);

    EXPECT_EQ(readToEnd(*stream).size(), bytesPerSecond / 50);
    stream.reset();
    play(*plugin);
    plugin.reset();

    pumpMessages();
    for (const HWND window : hosts)
        EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(Guest, LeavesTheHostItsQuitMessage)
{
    const Plugin plugin;
    play(plugin);
    const MSG tick = takeTick();
    PostQuitMessage(42);
    DispatchMessageW(&tick);

    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageW(&message);
    EXPECT_EQ(std::pair(message.message, message.wParam), std::pair(UINT{WM_QUIT}, WPARAM{42}));
}

TEST_F(Guest, LeavesNothingBehind)
{
    const auto visit = [&] {
        const Plugin plugin;
        play(plugin);
        std::thread{[&] { play(plugin); }}.join();
        support::guarded_heap::checkFreedBlocks(); // or the blocks that it holds back would count
    };

    // Windows itself keeps a few things from the first time.
    visit();
    visit();
    const host::Footprint before;
    for (int round = 0; round < 10; ++round)
        visit();
    const host::Footprint after;
    EXPECT_EQ(after, before);
}
