/*
 * Checks the pool that hands out memory blocks by size class and takes them back when their last
 * pointer goes. The tests follow a block or its buffer through that cycle by its address, and the
 * pool's content by its count of cached bytes. They also cover requests beyond the largest class,
 * a pool whose owner has let go, and several threads at once.
 */
#include "foundation/errors/ObjectErrors.h"
#include "foundation/memory/CMemoryManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BlockText.h"

#include <gtest/gtest.h>

#include <thread>

namespace lumo {
namespace {

using support::bytesOf;

TEST(MemoryManager, ServesARequestFromTheClassOfItsHighestBit)
{
    const P<IMemoryManager> pool = createMemoryManager();
    // The capacity is the power of two above the size: 4095 has its highest bit at 2048 and gets
    // 4096, while 4096 itself already gets 8192.
    for (const auto& [size, capacity] : {std::pair{1, 2}, {4095, 4096}, {4096, 8192}, {0, 0}}) {
        const P<IMemoryBlock> block = pool->getBlock(size);
        EXPECT_EQ(block->getSize(), size);
        EXPECT_EQ(block->getCapacity(), capacity);
    }
    EXPECT_EQ(pool->getBlock(-7)->getSize(), 0);
    // A cached block counts with the lowest size of its class, half its capacity, so capacities 2,
    // 4096 and 8192 add 1, 2048 and 4096.
    EXPECT_EQ(pool->getCachedBytes(), 1u + 2048 + 4096);
    pool->trim();
    EXPECT_EQ(pool->getCachedBytes(), 0u);
}

TEST(MemoryManager, HandsOutAReturnedBlockAgain)
{
    const P<IMemoryManager> pool = createMemoryManager();
    P<IMemoryBlock> block = pool->getBlock(4096);
    block->fill(42);
    // Kept just to compare addresses; it holds no reference, so the next line really returns the
    // block.
    const IMemoryBlock* const first = block.get();
    block = nullptr;

    block = pool->getBlock(8191);
    EXPECT_EQ(block.get(), first);
    EXPECT_EQ(block->getSize(), 8191);
    // A recycled block is not cleared, and the last byte of the earlier fill is still there.
    EXPECT_EQ(block->getData()[4095], 42);
    EXPECT_EQ(pool->getCachedBytes(), 0u);
    EXPECT_NE(pool->getBlock(4096).get(), first);
}

TEST(MemoryManager, AllocatesNothingOnceWarm)
{
    const P<IMemoryManager> pool = createMemoryManager();
    // The first round fills the pool with one block of each class, so the counted rounds can be
    // served from it.
    for (const int32_t size : {1, 4096, 100000})
        static_cast<void>(pool->getBlock(size));

    const support::AllocationCounter counter;
    for (int round = 0; round < 100; ++round)
        for (const int32_t size : {1, 4096, 100000})
            pool->getBlock(size)->fill(7);
    EXPECT_EQ(counter.allocations(), 0u);
}

TEST(MemoryManager, AGrowingBlockLeavesItsOldBufferInThePool)
{
    const P<IMemoryManager> pool = createMemoryManager();
    P<IMemoryBlock> block = pool->getBlock(4);
    block->assign("abcd", 4);
    const uint8_t* const oldBuffer = block->getData();

    block->reserve(100);
    EXPECT_EQ(bytesOf(*block), "abcd");
    EXPECT_EQ(block->getCapacity(), 128);
    // Growing to the class of 64 to 127 gave back the buffer of 8 bytes, which a request for 5
    // then receives.
    EXPECT_EQ(pool->getBlock(5)->getData(), oldBuffer);
    block = nullptr;
    EXPECT_EQ(pool->getCachedBytes(), 4u + 64);
}

TEST(MemoryManager, PoolsNothingBeyondItsClasses)
{
    const P<IMemoryManager> pool = makeObject<CMemoryManager>(4);
    // Four classes cover sizes up to 15. A request for 16 gets exactly that, and is not cached
    // when it goes.
    EXPECT_EQ(pool->getBlock(16)->getCapacity(), 16);
    EXPECT_EQ(pool->getCachedBytes(), 0u);

    const P<IMemoryBlock> block = pool->getBlock(15);
    block->assign("abc", 3);
    EXPECT_THROW(block->setSize(17), CCastError);
    EXPECT_EQ(bytesOf(*block), "abc");
}

TEST(MemoryManager, ServesItsBlocksAfterItsOwnerHasLetGo)
{
    const P<IMemoryBlock> block = createMemoryManager()->getBlock(1);
    block->assign("more than it had room for", 25);
    EXPECT_EQ(block->getCapacity(), 32);
}

TEST(MemoryManager, NeverGivesOneBlockToTwoThreads)
{
    const P<IMemoryManager> pool = createMemoryManager();
    std::atomic<int> clashes = 0;
    const auto churn = [&](char mark) {
        for (int round = 0; round < 5000; ++round) {
            // Sizes run from 8 to 31, so the threads compete for two classes, 8 to 15 and 16 to
            // 31.
            const P<IMemoryBlock> block = pool->getBlock(8 + round % 24);
            block->fill(mark);
            if (round % 100 == 0)
                pool->trim();
            clashes += bytesOf(*block) != std::string(block->getSize(), mark);
        }
    };
    {
        // The threads are joined at the end of this scope, before the clashes are read.
        const std::jthread threads[] = {std::jthread{churn, 'a'}, std::jthread{churn, 'b'}, std::jthread{churn, 'c'}};
    }
    EXPECT_EQ(clashes, 0);
    pool->trim();
    EXPECT_EQ(pool->getCachedBytes(), 0u);
}

} // namespace
} // namespace lumo
