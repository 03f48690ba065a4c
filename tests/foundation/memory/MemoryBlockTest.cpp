/*
 * Checks the byte operations of memory blocks: sizing, editing, comparing and serializing. The
 * editing test runs on a plain block and a pooled one, which must behave alike.
 */
#include "foundation/memory/IMemoryManager.h"
#include "tests/support/BlockText.h"
#include "tests/support/TypedTape.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using support::blockOf;
using support::bytesOf;

TEST(MemoryBlock, APlainOneAllocatesExactlyAndShrinksOnlyWhenTold)
{
    const P<IMemoryBlock> block = blockOf("0123456789");
    block->setSize(11);
    // The capacity stays at 11 when the size drops to 5; it takes reallocate to cut it.
    block->setSize(5);
    EXPECT_EQ(block->getCapacity(), 11);
    block->reallocate(3);
    EXPECT_EQ(bytesOf(*block), "012");
    block->reallocate(0);
    EXPECT_EQ(block->getData(), nullptr);
    EXPECT_EQ(block->getSize(), 0);
    EXPECT_EQ(block->getCapacity(), 0);
}

TEST(MemoryBlock, BothKindsEditTheirBytesEvenFromThemselves)
{
    for (const P<IMemoryBlock>& block : {createMemoryBlock(0), createMemoryManager()->getBlock(1)}) {
        block->assign("abc", 3);
        block->appendBlock(*block);
        EXPECT_EQ(bytesOf(*block), "abcabc");
        // The source lies inside the block itself, and growing may replace the buffer it points
        // into. The five bytes "bcabc" must still arrive intact.
        block->append(block->getConstData() + 1, 5);
        EXPECT_EQ(bytesOf(*block), "abcabcbcabc");
        // Seven bytes go from index 1 on, leaving the first "a" and the last "abc".
        block->removeRange(1, 7);
        block->append("!", 1);
        EXPECT_EQ(bytesOf(*block), "aabc!");
        block->setSize(2);
        block->fill('x');
        // Growing within the capacity uncovers the old bytes "bc", which neither shrinking nor
        // fill touched.
        block->setSize(4);
        EXPECT_EQ(bytesOf(*block), "xxbc");
        // Four bytes plus INT32_MAX do not fit in an int32_t size.
        EXPECT_THROW(block->append("", INT32_MAX), std::bad_alloc);
    }
}

TEST(MemoryBlock, ComparesBySizeThenByUnsignedBytes)
{
    // Differing sizes give their difference, as 3 - 5 = -2. Equal sizes give just the sign of the
    // first differing byte, and 0xF0 ranks above 'a' because bytes are unsigned.
    const struct {
        const char* a;
        const char* b;
        int32_t order;
        bool startsWith;
    } cases[] = {
        {"abc", "abcde", -2, false}, {"abc", "ab", 1, true}, {"abc", "abc", 0, true}, {"abc", "abz", -1, false},
        {"\xF0", "a", 1, false},     {"abc", "", 3, true},   {"", "", 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(blockOf(c.a)->compare(*blockOf(c.b)), c.order) << c.a << ' ' << c.b;
        EXPECT_EQ(blockOf(c.a)->startsWith(*blockOf(c.b)), c.startsWith) << c.a << ' ' << c.b;
    }
}

TEST(MemoryBlock, ReadsBackWhatItWroteAndRefusesANegativeSize)
{
    support::TypedTape tape;
    blockOf("abc")->serialize(tape);
    // This is read as the size of a second block, which is refused without changing the bytes
    // already read.
    tape.writeInt32(-1);

    const P<IMemoryBlock> block = blockOf("former bytes");
    EXPECT_TRUE(block->deserialize(tape));
    EXPECT_FALSE(block->deserialize(tape));
    EXPECT_EQ(bytesOf(*block), "abc");
}

} // namespace
} // namespace lumo
