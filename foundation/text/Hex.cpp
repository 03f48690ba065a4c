/*
 * Converts between bytes and hexadecimal text, high digit first: the byte 0x3F is "3f".
 */
#include "foundation/text/Hex.h"

#include "foundation/errors/Errors.h"
#include "foundation/memory/ByteCount.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/Digits.h"

#include <memory>

namespace lumo {

String hexEncode(const uint8_t* data, int32_t length)
{
    constexpr std::string_view digits = "0123456789abcdef";

    // Widening first keeps the doubling from overflowing. The extra element is zeroed by
    // `make_unique` and terminates the text.
    auto text = std::make_unique<char[]>(checkedByteCount(int64_t{length} * 2 + 1));
    for (int32_t index = 0; index < length; ++index) {
        text[2 * index] = digits[data[index] >> 4];
        text[2 * index + 1] = digits[data[index] & 15];
    }
    return adoptCPString(text.release());
}

void hexDecode(const String& text, IMemoryBlock& block, int32_t offset)
{
    const int32_t count = text.getLength() / 2;
    // The block is resized before any digit is checked, so after a `CParseError` it has its new
    // size and holds the bytes decoded up to then.
    block.setSize(checkedByteCount(int64_t{offset} + count));

    StringPosition position{0, 0};
    for (int32_t index = 0; index < count; ++index) {
        const auto high = digitValueIn(16, text->nextChar(position));
        const auto low = digitValueIn(16, text->nextChar(position));
        if (!high || !low)
            throw CParseError(L"Error parsing hex data."_s);
        block.getData()[offset + index] = static_cast<uint8_t>(*high << 4 | *low);
    }
}

} // namespace lumo
