/*
 * Checks Base64 and hex conversion against fixed bytes, damaged input included. Texts go through
 * memory blocks built by blockOf and come back through bytesOf, so zero bytes count in the
 * comparisons.
 */
#include "foundation/errors/Errors.h"
#include "foundation/text/Base64.h"
#include "foundation/text/Hex.h"
#include "tests/support/BlockText.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"

namespace lumo {
namespace {

using namespace std::string_view_literals;
using support::blockOf;
using support::bytesOf;

std::string decoded(std::string_view text, const P<IMemoryManager>& pool = nullptr)
{
    return bytesOf(*base64Decode(text.data(), static_cast<int32_t>(text.size()), pool));
}

TEST(Base64, TranslatesBothWays)
{
    // 0xFB 0xFF 0xBE splits into the six-bit values 62, 63, 62, 62, hence "+/++". The sv suffix
    // keeps the trailing zero byte.
    const std::pair<std::string_view, const char*> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"\xFB\xFF\xBE\0"sv, "+/++AA=="}};
    for (const auto& [bytes, text] : cases) {
        const P<IMemoryBlock> block = blockOf(bytes);
        EXPECT_EQ(base64Encode(block->getConstData(), block->getSize()), text);
        EXPECT_EQ(decoded(text), bytes);
        EXPECT_EQ(decoded(text, createMemoryManager()), bytes);
    }
}

TEST(Base64, DecodesAnythingWithoutComplaint)
{
    EXPECT_EQ(decoded("YWJjYQ"), "abc");
    // Both line-break characters count as -1 instead of being skipped, so they fill the leading
    // bits with ones.
    EXPECT_EQ(decoded("\r\nYQ"), "\xFF\xF6\x10");
    // B adds 0x40 to the last byte and the foreign character adds -1, which gives 0x3F.
    EXPECT_EQ(decoded("AAB!"), "\0\0\x3F"sv);
    // Padding in the middle decodes as zeros, yet still shortens the six bytes of two groups to
    // four.
    EXPECT_EQ(decoded("YQ==YWJj"), "a\0\0a"sv);
}

TEST(Hex, WritesLowerCaseAndReadsEitherFromAnOffset)
{
    const uint8_t bytes[] = {0x00, 0xAB, 0xFF};
    EXPECT_EQ(hexEncode(bytes, 3), L"00abff");
    EXPECT_EQ(hexEncode(nullptr, 0), L"");

    const P<IMemoryBlock> block = blockOf("0123456789");
    // Three whole pairs land at offset 2, the odd last digit is ignored, and the block shrinks
    // from 10 bytes to 5.
    hexDecode(L"00ABff?", *block, 2);
    EXPECT_EQ(bytesOf(*block), "01\x00\xAB\xFF"sv);
    EXPECT_EQ(support::descriptionOf<CParseError>([&] { hexDecode(L"410g", *block, 0); }), L"Error parsing hex data.");
    // The failed call has already resized the block to two bytes and written 0x41; the '1' is left
    // from before.
    EXPECT_EQ(bytesOf(*block), "A1");
}

} // namespace
} // namespace lumo
