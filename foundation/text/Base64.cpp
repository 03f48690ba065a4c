#include "foundation/text/Base64.h"

#include "foundation/memory/ByteCount.h"

#include <algorithm>
#include <string>

namespace lumo {
namespace {

/// 255 for a character outside the alphabet.
uint8_t valueOf(char character)
{
    return static_cast<uint8_t>(base64Alphabet.find(character));
}

} // namespace

std::array<char, base64GroupChars> base64EncodeGroup(const uint8_t* bytes, int32_t count)
{
    const uint32_t bits = bytes[0] << 16 | (count > 1 ? bytes[1] << 8 : 0) | (count > 2 ? bytes[2] : 0);
    const auto sextet = [bits](int shift) { return base64Alphabet[bits >> shift & 63]; };
    return {sextet(18), sextet(12), count > 1 ? sextet(6) : base64Padding, count > 2 ? sextet(0) : base64Padding};
}

int32_t base64DecodeGroup(const char* group, uint8_t* bytes)
{
    const int32_t count = group[2] == base64Padding ? 1 : group[3] == base64Padding ? 2 : 3;
    const uint8_t first = valueOf(group[0]);
    const uint8_t second = valueOf(group[1]);
    const uint8_t third = count > 1 ? valueOf(group[2]) : 0;
    const uint8_t fourth = count > 2 ? valueOf(group[3]) : 0;

    bytes[0] = static_cast<uint8_t>(first << 2 | (second >> 4 & 3));
    bytes[1] = static_cast<uint8_t>(second << 4 | (third >> 2 & 15));
    bytes[2] = static_cast<uint8_t>((third << 6) + fourth);
    return count;
}

String base64Encode(const uint8_t* data, int32_t length)
{
    const int64_t groupCount = (int64_t{length} + base64GroupBytes - 1) / base64GroupBytes;
    std::string text;
    text.reserve(checkedByteCount(groupCount * base64GroupChars));
    for (int32_t offset = 0; offset < length; offset += base64GroupBytes) {
        const auto group = base64EncodeGroup(data + offset, std::min(length - offset, base64GroupBytes));
        text.append(group.data(), group.size());
    }
    return text.c_str();
}

P<IMemoryBlock> base64Decode(const char* text, int32_t length, const P<IMemoryManager>& manager)
{
    const int32_t groupCount = length / base64GroupChars;
    const int32_t capacity = groupCount * base64GroupBytes;
    const P<IMemoryBlock> block = manager ? manager->getBlock(capacity) : createMemoryBlock(capacity);

    int32_t size = 0;
    for (int32_t group = 0; group < groupCount; ++group)
        size += base64DecodeGroup(text + group * base64GroupChars, block->getData() + group * base64GroupBytes);
    block->setSize(size);
    return block;
}

} // namespace lumo
