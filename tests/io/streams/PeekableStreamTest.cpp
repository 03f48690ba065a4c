#include "io/streams/CPeekableInStream.h"

#include "foundation/sync/Signal.h"
#include "tests/io/streams/StreamSupport.h"
#include "tests/support/AllocationCounter.h"

namespace lumo {
namespace {

class PeekableStream : public testing::Test {
protected:
    std::string peek(int32_t count)
    {
        std::string bytes(count, '\0');
        bytes.resize(stream.peek(bytes.data(), count));
        return bytes;
    }

    CPeekableInStream stream{streamOf("0123455679")};
};

TEST_F(PeekableStream, PeeksFollowOnUntilTheStreamIsUsed)
{
    EXPECT_EQ(peek(2), "01");
    EXPECT_EQ(peek(2), "23");
    EXPECT_EQ(stream.getReadPosition(), 4);
    EXPECT_EQ(stream.getPosition(), 0);
    EXPECT_EQ(peek(1), "0");
    EXPECT_EQ(take(stream, 1), "0");
    EXPECT_EQ(peek(20), "123455679");
    EXPECT_FALSE(stream.isEndOfStream());
    EXPECT_EQ(peek(1), "1");
    EXPECT_EQ(take(stream, 6), "123455");
    EXPECT_EQ(take(stream), "679");
    EXPECT_TRUE(stream.isEndOfStream());
}

TEST_F(PeekableStream, ReadsAndSkipsSpanThePeekedBytesAndTheRest)
{
    char buffer[4] = {};
    peek(1);
    EXPECT_EQ(stream.skipLax(2), 2);
    peek(1);
    stream.readExact(buffer, 3);
    EXPECT_STREQ(buffer, "234");
    peek(2);
    stream.discardPeeked();
    EXPECT_EQ(peek(1), "6");
    EXPECT_THROW(stream.skip(4), CEndOfStreamError);
}

TEST_F(PeekableStream, FindsAPatternThatLiesWhollyWithinTheDistance)
{
    const P<IMemoryBlock> pattern = blockOf("567");
    EXPECT_EQ(stream.find(*pattern, 8), -1);
    EXPECT_EQ(stream.find(*pattern, 9), 6);
    peek(2);
    EXPECT_EQ(stream.find(*pattern, 16), 4);

    const P<ISignal> cancel = createSignal();
    cancel->set();
    EXPECT_EQ(stream.find(*pattern, 16, cancel.get()), -1);
    EXPECT_EQ(take(stream, 2), "01");
}

TEST_F(PeekableStream, PeekingEachCharacterAllocatesNothing)
{
    peek(2);
    const support::AllocationCounter counter;
    for (wchar_t unit; !stream.isEndOfStream(); stream.skip(sizeof unit))
        stream.peek(&unit, sizeof unit);
    EXPECT_EQ(counter.allocations(), 0u);
}

} // namespace
} // namespace lumo
