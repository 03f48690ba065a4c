#include "foundation/text/Immortal.h"
#include "foundation/text/encodings/TCharEncoding.h"
#include "foundation/win32/SystemFunctions.h"

namespace lumo {

/// One unit for each character, holding the code point as it is.
template <class UnitType>
struct FixedWidthCodec {
    using Unit = UnitType;
    static constexpr int32_t maxCharSize = sizeof(Unit);
    static constexpr bool reversible = true;

    static int32_t getEncodedLength(uint32_t) { return maxCharSize; }
    static void write(uint32_t codePoint, uint8_t* bytes) { storeUnit(bytes, static_cast<Unit>(codePoint)); }

    static int32_t read(uint32_t& codePoint, const uint8_t* bytes, int32_t)
    {
        codePoint = loadUnit<Unit>(bytes);
        return maxCharSize;
    }
};

struct UTF32Codec : FixedWidthCodec<uint32_t> {
    static constexpr uint32_t id = utf32EncodingId;
    static constexpr const char* name = "UTF-32";
};

struct Latin1Codec : FixedWidthCodec<uint8_t> {
    static constexpr uint32_t id = latin1EncodingId;
    static constexpr const char* name = "Latin-1";

    static void write(uint32_t codePoint, uint8_t* bytes)
    {
        *bytes = static_cast<uint8_t>(codePoint <= 0xFF ? codePoint : '?');
    }
};

/// Reads through the ANSI code page and writes what `wctomb` writes in the default locale. It does not call `wctomb`,
/// because the host shares the C runtime with us and may have set another locale.
struct CodePageCodec : FixedWidthCodec<uint8_t> {
    static constexpr uint32_t id = cpEncodingId;
    static constexpr const char* name = "CodePage";
    static constexpr bool reversible = false;

    static int32_t getEncodedLength(uint32_t codePoint) { return codePoint <= 0xFF ? 1 : 0; }

    static int32_t read(uint32_t& codePoint, const uint8_t* bytes, int32_t)
    {
        // Every ANSI code page begins with ASCII.
        codePoint = *bytes < 0x80 ? *bytes : win32::ansiCharToWide(static_cast<char>(*bytes));
        return 1;
    }
};

class CUTF32CharEncoding final : public TCharEncoding<UTF32Codec> {};
class CLatin1CharEncoding final : public TCharEncoding<Latin1Codec> {};
class CCPCharEncoding final : public TCharEncoding<CodePageCodec> {};

const P<ICharEncoding>& getUTF32CharEncoding()
{
    return getImmortal<ICharEncoding, CUTF32CharEncoding>();
}

const P<ICharEncoding>& getLatin1CharEncoding()
{
    return getImmortal<ICharEncoding, CLatin1CharEncoding>();
}

const P<ICharEncoding>& getCPCharEncoding()
{
    return getImmortal<ICharEncoding, CCPCharEncoding>();
}

} // namespace lumo
