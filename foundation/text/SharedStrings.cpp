#include "foundation/text/EncodedStrings.h"
#include "foundation/text/Immortal.h"

#include <type_traits>

namespace lumo {

/// An empty, terminated string of one encoded class that owns no memory.
template <class Unit, class Encoded>
class TEmptyString : public Encoded {
    static constexpr Unit terminator = 0;
    static constexpr bool takesCharCount =
        std::is_constructible_v<Encoded, const Unit*, int32_t, int32_t, StringInitMode>;

public:
    TEmptyString() requires(takesCharCount) : Encoded(&terminator, -1, 0, StringInitMode::borrow) {}
    TEmptyString() requires(!takesCharCount) : Encoded(&terminator, -1, StringInitMode::borrow) {}
};

template <class Unit, class Encoded>
class TNullString final : public TEmptyString<Unit, Encoded> {
public:
    bool isNull() const override { return true; }
};

const P<IString>& getEmptyString()
{
    return getImmortal<IString, TEmptyString<uint8_t, CUTF8String>>();
}

const P<IString>& getUTF8NullString()
{
    return getImmortal<IString, TNullString<uint8_t, CUTF8String>>();
}

const P<IString>& getWCharNullString()
{
    return getImmortal<IString, TNullString<wchar_t, CWCharString>>();
}

const P<IString>& getUTF16NullString()
{
    return getImmortal<IString, TNullString<uint16_t, CUTF16String>>();
}

const P<IString>& getUTF32NullString()
{
    return getImmortal<IString, TNullString<uint32_t, CUTF32String>>();
}

const P<IString>& getCPNullString()
{
    return getImmortal<IString, TNullString<uint8_t, CCPString>>();
}

const P<IString>& getLatin1NullString()
{
    return getImmortal<IString, TNullString<char, CLatin1String>>();
}

} // namespace lumo
