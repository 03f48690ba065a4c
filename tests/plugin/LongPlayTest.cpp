// A host that loops one short sound for as long as it runs, in a 32-bit process.

#include "audio/context/CLogManager.h"
#include "tests/plugin/PluginTest.h"
#include "tests/support/heap/GuardedHeap.h"
#include "tools/Footprint.h"

using LongPlay = PluginTest;

TEST_F(LongPlay, RewindingOverAndOverKeepsTheHeapFlat)
{
    const Stream stream = open(support::encodeTones(44100, 2, 100));
    const auto heapAfter = [&](int rewinds) {
        while (rewinds-- > 0)
            EXPECT_EQ(stream->rewind(), S_OK);
        support::guarded_heap::checkFreedBlocks();
        return host::Footprint::countHeapBytes();
    };

    // Each rewind logs a few entries, so the log is full by then.
    const size_t full = heapAfter(vexa::common::CLogManager::maxEntries);
    const size_t later = heapAfter(2000);
    // A log that kept every entry would hold some 3.6 MB more.
    EXPECT_LT(later, full + 64 * 1024) << full;
    EXPECT_EQ(readToEnd(*stream).size(), 400u);
}
