#include "io/streams/Base64Streams.h"

#include "tests/io/streams/StreamSupport.h"

#include <numeric>

namespace lumo {
namespace {

using namespace std::string_literals;

std::string encode(std::string_view bytes)
{
    const P<CMemoryIOStream> text = streamOf("");
    CBase64OutStream{text}.write(bytes.data(), static_cast<int32_t>(bytes.size()));
    return contentOf(*text);
}

std::string decode(std::string_view text)
{
    CBase64InStream stream{streamOf(text)};
    return take(stream, 1000);
}

TEST(Base64Streams, WriteUnpaddedTextThatEndsWithANul)
{
    EXPECT_EQ(encode("Man"), "TWFu\0"s);
    EXPECT_EQ(encode("Ma"), "TWE\0"s);
    EXPECT_EQ(encode("M"), "TQ\0"s);

    std::string everyByte(256, '\0');
    std::iota(everyByte.begin(), everyByte.end(), '\0');
    EXPECT_EQ(decode(encode(everyByte)), everyByte);
    EXPECT_EQ(decode(everyByte.substr(1)).size(), 255u * 6 / 8);
}

TEST(Base64Streams, KeepEveryByteOfARecordLargerThanTheirWorkBuffers)
{
    std::string bytes(900000, '\0');
    std::iota(bytes.begin(), bytes.end(), '\x01');
    const std::string text = encode(bytes);
    ASSERT_GT(text.size(), size_t{0x100000});

    CBase64InStream stream{streamOf(text)};
    std::string read(bytes.size() + 1, '\0');
    read.resize(stream.readLax(read.data(), static_cast<int32_t>(read.size())));
    EXPECT_EQ(read, bytes);
    EXPECT_TRUE(stream.isEndOfStream());
}

TEST(Base64Streams, DecodeAnyTextUpToANul)
{
    const std::pair<std::string, std::string> cases[] = {{"TWFu", "Man"}, {"TWE", "Ma"}, {"TQ\0TWFu"s, "M"},
                                                         {"T", ""},       {"", ""},      {"TQ==", "M\x20\x80"}};
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(decode(text), bytes);
}

TEST(Base64Streams, WriteTheirTextOnce)
{
    for (const auto finish : {&CBase64OutStream::flush, &CBase64OutStream::close}) {
        const P<CMemoryIOStream> text = streamOf("");
        {
            CBase64OutStream stream{text};
            stream.write("Man", 3);
            EXPECT_EQ(contentOf(*text), "");
            (stream.*finish)();
            EXPECT_EQ(contentOf(*text), "TWFu\0"s);
            (stream.*finish)();
        }
        EXPECT_EQ(contentOf(*text), "TWFu\0"s);
    }
}

TEST(Base64Streams, ReportAClosedTargetExceptFromTheDestructor)
{
    const P<CMemoryIOStream> text = streamOf("");
    CBase64OutStream stream{text};
    stream.write("Man", 3);
    text->close();
    EXPECT_THROW(stream.flush(), CStreamClosedError);
}

TEST(Base64Streams, FailAnExactReadThatFallsShort)
{
    CBase64InStream stream{streamOf(encode("012345"))};
    char buffer[4] = {};
    stream.skip(2);
    stream.readExact(buffer, 2);
    EXPECT_STREQ(buffer, "23");
    EXPECT_EQ(stream.getPosition(), 4);
    EXPECT_EQ(stream.getSize(), -1);
    EXPECT_THROW(stream.readExact(buffer, 3), CEndOfStreamError);
    EXPECT_THROW(stream.skip(1), CEndOfStreamError);
}

TEST(Base64Streams, DoNotMistakeExhaustedMemoryForTheEnd)
{
    struct ExhaustedManager final : CObject, virtual IMemoryManager {
        P<IMemoryBlock> getBlock(int32_t) override { throw std::bad_alloc(); }
        void trim() override {}
        uint32_t getCachedBytes() const override { return 0; }
    };
    CBase64InStream stream{streamOf("TWFu"), makeObject<ExhaustedManager>()};
    EXPECT_THROW(take(stream), std::bad_alloc);
    EXPECT_FALSE(stream.isEndOfStream());
}

} // namespace
} // namespace lumo
