// The library as a guest in somebody else's process: threads, message loops, unloading.

#include "foundation/win32/UniqueHandle.h"
#include "tests/plugin/PluginTest.h"
#include "tests/support/heap/GuardedHeap.h"
#include "tools/Footprint.h"

#include <atomic>
#include <optional>
#include <thread>

using host::findPluginWindows;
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

    /// The library's timer works if a tick drains the thread's queue.
    static bool timerWorks()
    {
        MSG message = takeTick();
        PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
        DispatchMessageW(&message);
        return !PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE);
    }

    support::ScratchFolder folder;
    const std::wstring path = folder.write(L"a.ogg", support::encodeTones(48000, 2, 960));
    const std::wstring missing = folder.path(L"missing.ogg");
};

/// Keeps an unloaded library's addresses inaccessible, so that it cannot come back there and a stale jump crashes.
class Tombstone {
public:
    explicit Tombstone(HMODULE module) : pages(VirtualAlloc(module, 0x10000, MEM_RESERVE, PAGE_NOACCESS))
    {
        EXPECT_EQ(pages, module);
    }
    ~Tombstone() { VirtualFree(pages, 0, MEM_RELEASE); }

private:
    void* pages;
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
    plugin.reset();
    EXPECT_EQ(findPluginWindows().size(), 0u);

    const Tombstone tombstone{first};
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
        const MSG lateTick = takeTick();
        std::thread{[&] { plugin.reset(); }}.join();

        std::optional<Tombstone> tombstone{first};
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
