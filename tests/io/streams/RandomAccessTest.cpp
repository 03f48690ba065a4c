#include "foundation/errors/ObjectErrors.h"
#include "io/streams/IStreamManager.h"
#include "io/uri/IPathes.h"
#include "tests/io/streams/StreamSupport.h"
#include "tests/support/ScratchFolder.h"

namespace lumo {
namespace {

/// What the memory stream and the disk stream have in common, over the ten digits.
class RandomAccess : public testing::TestWithParam<bool> {
protected:
    P<ISeekableIOStream> open(bool onDisk) const
    {
        if (!onDisk)
            return streamOf("0123456789");
        const P<IURI> uri = pathToURI(folder.write(L"digits", "0123456789").c_str());
        return getStreamManager()->openSeekableIOStream(*uri, ShareKind::none, CreationKind::openExisting, false);
    }

    const support::ScratchFolder folder;
    const P<ISeekableIOStream> stream = open(GetParam());
    char buffer[16] = {};
};

INSTANTIATE_TEST_SUITE_P(Streams, RandomAccess, testing::Bool(),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

TEST_P(RandomAccess, ReadsSkipsAndSeeks)
{
    EXPECT_EQ(take(*stream, 2), "01");
    stream->skip(1);
    stream->seekRelative(2);
    EXPECT_EQ(stream->readAvailable(buffer, 1), 1);
    EXPECT_STREQ(buffer, "5");
    EXPECT_EQ(stream->readLax(buffer, -1), 0);
    EXPECT_FALSE(stream->isEndOfStream());
    EXPECT_EQ(stream->skipAvailable(INT32_MAX), 4);
    EXPECT_TRUE(stream->isEndOfStream());
    EXPECT_EQ(take(*stream), "");

    stream->seekFromEnd(-3);
    EXPECT_THROW(stream->seekFromBegin(-1), CError);
    EXPECT_THROW(stream->readExact(buffer, 5), CEndOfStreamError);
    EXPECT_STREQ(buffer, "789");
    EXPECT_EQ(stream->getPosition(), 10);
}

TEST_P(RandomAccess, OverwritesInTheMiddleAndGrowsAtTheEnd)
{
    stream->seekFromBegin(3);
    stream->write("ab", 2);
    EXPECT_EQ(stream->getSize(), 10);
    stream->seekFromEnd(-1);
    EXPECT_EQ(stream->writeLax("xyz", 3), 3);
    stream->flush();
    stream->seekFromBegin(0);
    EXPECT_EQ(take(*stream), "012ab5678xyz");
}

TEST_P(RandomAccess, ReturnsToMarkersOfItsOwnKindOnly)
{
    stream->skip(4);
    const P<IStreamMarker> marker = stream->mark();
    stream->skip(3);
    stream->reset(*marker);
    EXPECT_EQ(take(*stream), "456789");
    EXPECT_THROW(open(!GetParam())->reset(*marker), CCastError);
}

TEST_P(RandomAccess, RefusesToWorkOnceClosed)
{
    const P<IStreamMarker> marker = stream->mark();
    stream->close();
    stream->close();
    EXPECT_TRUE(stream->isClosed());
    EXPECT_THROW(take(*stream), CStreamClosedError);
    EXPECT_THROW(stream->skipLax(1), CStreamClosedError);
    EXPECT_THROW(stream->write("a", 1), CStreamClosedError);
    EXPECT_THROW(stream->flush(), CStreamClosedError);
    EXPECT_THROW(stream->mark(), CStreamClosedError);
    EXPECT_THROW(stream->reset(*marker), CStreamClosedError);
    EXPECT_THROW(stream->seekFromEnd(0), CStreamClosedError);
}

} // namespace
} // namespace lumo
