#include "foundation/errors/ObjectErrors.h"
#include "foundation/sync/Signal.h"
#include "io/streams/CBufferedIOStream.h"
#include "io/streams/StringStreams.h"
#include "io/uri/CURI.h"
#include "tests/io/streams/StreamSupport.h"

namespace lumo {
namespace {

using namespace std::string_literals;

TEST(MemoryStream, StaysWithinItsBlock)
{
    const P<CMemoryIOStream> stream = streamOf("0123456789");
    stream->skip(4);
    const P<IStreamMarker> marker = stream->mark();
    for (const int64_t offset : {int64_t{7}, int64_t{-5}, INT64_MAX, INT64_MIN})
        EXPECT_THROW(stream->seekRelative(offset), CInvalidArgError);
    EXPECT_EQ(stream->getPosition(), 4);
    EXPECT_THROW(stream->skip(7), CEndOfStreamError);
    EXPECT_THROW(stream->write("", INT32_MAX), std::bad_alloc);

    stream->clear();
    EXPECT_THROW(stream->reset(*marker), CInvalidArgError);
}

TEST(MemoryStream, SharesItsBlockAndDoublesIt)
{
    const P<IMemoryBlock> block = blockOf("0123456789");
    const CURI uri{L"mem:digits"};
    CMemoryIOStream stream{block, &uri};
    stream.seekFromEnd(0);
    stream.write("a", 1);
    stream.close();
    EXPECT_EQ(block->getSize(), 11);
    EXPECT_EQ(block->getCapacity(), 20);
    EXPECT_EQ(stream.getSize(), 11);
    EXPECT_EQ(stream.getURI()->toString(), L"mem:digits");
}

TEST(StringStreams, ReadTheBytesOfAText)
{
    CStringInStream narrow{"ab\xE9"};
    EXPECT_EQ(take(narrow), "ab\xE9");
    CStringInStream wide{L"a\u20AC"};
    EXPECT_EQ(take(wide), "a\0\xAC\x20"s);
    CStringInStream empty{""};
    EXPECT_TRUE(empty.isEndOfStream());
    EXPECT_THROW(empty.skip(1), CEndOfStreamError);
}

TEST(StringStreams, CollectEveryByteEvenWhenClosed)
{
    CStringOutStream stream;
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_FALSE(stream.getString().isNull());
    stream.write("abc", 3);
    stream.close();
    EXPECT_TRUE(stream.isClosed());
    EXPECT_EQ(stream.writeLax("de", 2), 2);
    EXPECT_EQ(stream.getString(), L"abcde");

    stream.write(std::string(70000, '\0').data(), 70000);
    EXPECT_EQ(stream.getString().getLength(), 70005);
}

TEST(BufferedStream, ReadsAcrossBlocksInTheOrderOfArrival)
{
    CBufferedIOStream stream;
    char written[] = "efg";
    stream.appendBlock(blockOf("abcd"));
    stream.appendBlock(blockOf(""));
    stream.write(written, 3);
    written[0] = '!';
    stream.appendBlock(blockOf("hij"));

    EXPECT_EQ(take(stream, 3), "abc");
    EXPECT_EQ(take(stream, 2), "de");
    EXPECT_THROW(stream.skip(6), CEndOfStreamError);
    EXPECT_EQ(stream.getSize(), 5);
    stream.skip(3);
    EXPECT_EQ(take(stream), "ij");
    EXPECT_EQ(stream.getSize(), 0);
}

TEST(BufferedStream, EndsWhenClosedAndCanStillBeUsed)
{
    CBufferedIOStream stream;
    EXPECT_FALSE(stream.isEndOfStream());
    stream.write("abc", 3);
    stream.close();
    EXPECT_TRUE(stream.isEndOfStream());
    EXPECT_EQ(take(stream, 1), "a");

    stream.clear();
    stream.write("xy", 2);
    EXPECT_EQ(take(stream), "xy");
}

TEST(BufferedStream, GivesABlockBackWithItsLastByte)
{
    const P<IMemoryManager> pool = createMemoryManager();
    CBufferedIOStream stream;
    stream.appendBlock(pool->getBlock(16));
    stream.skip(15);
    EXPECT_EQ(pool->getCachedBytes(), 0u);
    stream.skip(1);
    EXPECT_GT(pool->getCachedBytes(), 0u);
}

/// Has nothing to give on every other read, and sets a signal once four bytes are out.
class HaltingStream final : public TInStreamWrapper<IInStream> {
public:
    HaltingStream() : TInStreamWrapper(streamOf("012345")) {}

    int32_t readLax(void* buffer, int32_t count) override
    {
        const int32_t read = reads++ % 2 == 0 ? wrapped->readLax(buffer, count) : 0;
        if (getPosition() >= 4)
            fourAreOut->set();
        return read;
    }

    const P<ISignal> fourAreOut = createSignal();
    int reads = 0;
};

TEST(StreamCopies, GoOnUntilTheEndOrUntilCancelled)
{
    HaltingStream source;
    CMemoryIOStream target;
    char buffer[2];
    target.copyFrom(source, buffer, sizeof buffer, source.fourAreOut.get());
    EXPECT_EQ(contentOf(target), "0123");
    EXPECT_THROW(source.copyTo(target, nullptr, 0), CInvalidArgError);
    source.copyTo(target, nullptr, 1);
    EXPECT_EQ(contentOf(target), "012345");
}

} // namespace
} // namespace lumo
