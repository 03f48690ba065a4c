// A long life in one process: many opens, and many loads and unloads, leave nothing behind.

#include "tests/support/ScratchFolder.h"
#include "tests/support/Sounds.h"
#include "tests/support/heap/GuardedHeap.h"
#include "tools/Footprint.h"
#include "tools/Plugin.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstdlib>
#include <iostream>
#include <optional>

namespace {

/// BEXO_LIFE_OPENS and BEXO_LIFE_LOADS ask for a longer life than the normal test run gives.
int countFrom(const char* setting, int fallback)
{
    const char* text = std::getenv(setting);
    return text && *text ? std::atoi(text) : fallback;
}

/// Beside the footprint, what the system says of the process, which is told but not compared: Windows grows a
/// process's working set and commit in steps of its own.
std::ostream& operator<<(std::ostream& out, const PROCESS_MEMORY_COUNTERS& counters)
{
    return out << counters.PagefileUsage << " bytes committed, " << counters.WorkingSetSize << " in the working set";
}

PROCESS_MEMORY_COUNTERS memoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

class LongLife : public testing::Test {
protected:
    void playOnce(const host::Plugin& plugin) const
    {
        const host::Ref<IQXRAudioStream> stream = plugin.open(path);
        ASSERT_TRUE(stream);
        uint32_t count = 0;
        AudioFormat format{};
        ASSERT_EQ(stream->read(buffer, sizeof buffer, &count, &format), S_OK);
        ASSERT_GT(count, 0u);
    }

    static void pumpMessages()
    {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    }

    struct Measure {
        host::Footprint footprint;
        PROCESS_MEMORY_COUNTERS memory = memoryCounters();
    };

    /// What the process holds once the messages are handled and the freed blocks that the heap holds back are let go.
    static Measure measure()
    {
        pumpMessages();
        support::guarded_heap::checkFreedBlocks();
        return {};
    }

    static void show(const char* what, int times, const Measure& before, const Measure& after)
    {
        std::cout << times << ' ' << what << ":\n  before: " << before.footprint << "; " << before.memory
                  << "\n  after:  " << after.footprint << "; " << after.memory << std::endl;
    }

    support::ScratchFolder folder;
    const std::wstring path = folder.write(L"a.ogg", support::encodeTones(48000, 2, 4800));
    mutable char buffer[16384];
};

} // namespace

TEST_F(LongLife, ManyOpensLeaveNothingBehind)
{
    const int times = countFrom("BEXO_LIFE_OPENS", 300);

    // Windows itself keeps a few things from the first time.
    std::optional<host::Plugin> plugin{std::in_place};
    playOnce(*plugin);
    plugin.reset();
    const Measure unloaded = measure();

    plugin.emplace();
    playOnce(*plugin);
    playOnce(*plugin);
    const Measure warm = measure();
    for (int open = 0; open < times && !HasFatalFailure(); ++open)
        playOnce(*plugin);
    const Measure used = measure();
    plugin.reset();
    const Measure unloadedAgain = measure();

    show("opens, with the library loaded", times, warm, used);
    show("opens, and the library unloaded", times, unloaded, unloadedAgain);
    // In the checked build the library's heap holds freed blocks back while it is loaded, so the heap is compared
    // only once the library is gone.
    EXPECT_EQ(used.footprint.handles, warm.footprint.handles);
    EXPECT_EQ(used.footprint.windows, warm.footprint.windows);
    EXPECT_EQ(used.footprint.freeThreadSlots, warm.footprint.freeThreadSlots);
    EXPECT_EQ(unloadedAgain.footprint, unloaded.footprint);
}

TEST_F(LongLife, ManyLoadsAndUnloadsLeaveNothingBehind)
{
    const int times = countFrom("BEXO_LIFE_LOADS", 30);
    const auto live = [&] {
        const host::Plugin plugin;
        playOnce(plugin);
    };
    live();
    live();
    const Measure before = measure();
    for (int round = 0; round < times && !HasFatalFailure(); ++round)
        live();
    const Measure after = measure();
    show("loads and unloads", times, before, after);
    EXPECT_EQ(after.footprint, before.footprint);
}
