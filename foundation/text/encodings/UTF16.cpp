#include "foundation/text/Immortal.h"
#include "foundation/text/encodings/Surrogates.h"
#include "foundation/text/encodings/TCharEncoding.h"

namespace lumo {

struct UTF16Codec {
    using Unit = uint16_t;
    static constexpr uint32_t id = utf16EncodingId;
    static constexpr const char* name = "UTF-16";
    static constexpr int32_t maxCharSize = 4;
    static constexpr bool reversible = true;

    static int32_t getEncodedLength(uint32_t codePoint)
    {
        return isSurrogate(codePoint) || codePoint > 0x10FFFF ? 0 : codePoint < 0x10000 ? 2 : 4;
    }

    static void write(uint32_t codePoint, uint8_t* bytes)
    {
        if (codePoint < 0x10000) {
            storeUnit(bytes, static_cast<Unit>(codePoint));
        } else {
            storeUnit(bytes, static_cast<Unit>(0xD800 | (codePoint - 0x10000) >> 10));
            storeUnit(bytes + 2, static_cast<Unit>(0xDC00 | (codePoint & 0x3FF)));
        }
    }

    static int32_t read(uint32_t& codePoint, const uint8_t* bytes, int32_t available)
    {
        const Unit first = loadUnit<Unit>(bytes);
        if (!isSurrogate(first)) {
            codePoint = first;
            return 2;
        }
        const Unit second = available >= 4 ? loadUnit<Unit>(bytes + 2) : 0;
        if (!isHighSurrogate(first) || !isLowSurrogate(second))
            return -1;
        codePoint = 0x10000 + ((first & 0x3FFu) << 10 | (second & 0x3FFu));
        return 4;
    }
};

class CUTF16CharEncoding final : public TCharEncoding<UTF16Codec> {
public:
    /// A high surrogate is a start whether or not a low one follows it.
    int32_t prevCharStart(const uint8_t* data, int32_t, int32_t pos) const override
    {
        for (pos -= 2; pos >= 0; pos -= 2) {
            if (!isLowSurrogate(loadUnit<uint16_t>(data + pos)))
                return pos;
        }
        return -1;
    }
};

const P<ICharEncoding>& getUTF16CharEncoding()
{
    return getImmortal<ICharEncoding, CUTF16CharEncoding>();
}

} // namespace lumo
