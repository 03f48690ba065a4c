#include "foundation/text/encodings/UTF8.h"

#include "foundation/text/Immortal.h"
#include "foundation/text/encodings/TCharEncoding.h"

namespace lumo {

struct UTF8Codec {
    using Unit = uint8_t;
    static constexpr uint32_t id = utf8EncodingId;
    static constexpr const char* name = "UTF-8";
    static constexpr int32_t maxCharSize = 4;
    static constexpr bool reversible = true;

    static bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

    static int32_t getEncodedLength(uint32_t codePoint)
    {
        return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : codePoint <= 0x10FFFF ? 4 : 0;
    }

    static void write(uint32_t codePoint, uint8_t* bytes)
    {
        static constexpr uint8_t leadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
        const int32_t size = getEncodedLength(codePoint);
        for (int32_t i = size - 1; i > 0; --i, codePoint >>= 6)
            bytes[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        bytes[0] = static_cast<uint8_t>(leadMarks[size] | codePoint);
    }

    static int32_t read(uint32_t& codePoint, const uint8_t* bytes, int32_t available)
    {
        if (bytes[0] >= 0x80)
            return readSequence(codePoint, bytes, available);
        codePoint = bytes[0];
        return 1;
    }

    static int32_t readSequence(uint32_t& codePoint, const uint8_t* bytes, int32_t available)
    {
        const int32_t size = utf8SequenceLength(bytes[0]);
        if (size < 0 || size > available)
            return -1;
        uint32_t value = bytes[0] & (0x7Fu >> size);
        for (int32_t i = 1; i < size; ++i) {
            if (!isContinuation(bytes[i]))
                return -1;
            value = value << 6 | (bytes[i] & 0x3Fu);
        }
        if (getEncodedLength(value) != size) // Overlong, or above U+10FFFF.
            return -1;
        codePoint = value;
        return size;
    }
};

class CUTF8CharEncoding final : public TCharEncoding<UTF8Codec> {
public:
    /// Stray continuation bytes are passed over when an ASCII character stands before them.
    int32_t decodeBackward(uint32_t& codePoint, const uint8_t* data, int32_t, int32_t pos) const override
    {
        int32_t start = pos - 1;
        while (start >= 0 && UTF8Codec::isContinuation(data[start]))
            --start;
        if (start < 0)
            return -1;
        const int32_t end = decodeChar(codePoint, data, pos, start);
        return end == pos || data[start] < 0x80 ? start : -1;
    }
};

const P<ICharEncoding>& getUTF8CharEncoding()
{
    return getImmortal<ICharEncoding, CUTF8CharEncoding>();
}

int32_t utf8Encode(uint32_t codePoint, uint8_t* buffer, int32_t bufferLength, int32_t pos)
{
    return CUTF8CharEncoding::encodeChar(codePoint, buffer, bufferLength, pos);
}

int32_t utf8Decode(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos)
{
    return CUTF8CharEncoding::decodeChar(codePoint, data, length, pos);
}

int32_t utf8SequenceLength(uint8_t lead)
{
    return lead < 0x80 ? 1 : lead < 0xC0 ? -1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : -1;
}

} // namespace lumo
