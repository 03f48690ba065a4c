#include "foundation/text/String.h"

#include "foundation/text/EncodedStrings.h"
#include "foundation/text/StringConversion.h"

namespace lumo {

String::String(const wchar_t* utf16) : String(makeWCharString(utf16)) {}

String::String(const char* codePage) : String(makeCPString(codePage)) {}

String::String(const uint32_t* utf32) : String(makeUTF32String(utf32)) {}

String literals::operator""_s(const wchar_t* utf16, std::size_t)
{
    return makeObject<CWCharString>(utf16, -1, -1, StringInitMode::borrow);
}

String literals::operator""_s(const char* codePage, std::size_t)
{
    return makeObject<CCPString>(codePage, -1, -1, StringInitMode::borrow);
}

} // namespace lumo
