#include "foundation/text/StringConversion.h"

#include "foundation/text/CharCursor.h"
#include "foundation/text/EncodedStrings.h"

#include <memory>

namespace lumo {
namespace {

using NullStringGetter = const P<IString>& (*)();

template <class Encoded>
String convert(const String& text, uint32_t encodingId, NullStringGetter getNull)
{
    if (text->isEncoding(encodingId))
        return text->toNullTerminated();
    if (text.isNull())
        return getNull();
    return makeObject<Encoded>(*text);
}

template <class Encoded, class Unit, class... Lengths>
String copy(NullStringGetter getNull, const Unit* text, Lengths... lengths)
{
    if (!text)
        return getNull();
    return makeObject<Encoded>(text, lengths..., StringInitMode::copy);
}

template <class Encoded, class Unit>
String adopt(Unit* text)
{
    std::unique_ptr<Unit[]> untilAdopted{text};
    const String string = makeObject<Encoded>(text, -1, -1, StringInitMode::adopt);
    untilAdopted.release();
    return string;
}

} // namespace

String toWCharString(const String& text)
{
    return convert<CWCharString>(text, utf16EncodingId, getWCharNullString);
}

String toCPString(const String& text)
{
    return convert<CCPString>(text, cpEncodingId, getCPNullString);
}

String toUTF8String(const String& text)
{
    return convert<CUTF8String>(text, utf8EncodingId, getUTF8NullString);
}

String toLatin1String(const String& text)
{
    return convert<CLatin1String>(text, latin1EncodingId, getLatin1NullString);
}

std::u32string toCodePoints(const String& text)
{
    std::u32string codePoints;
    if (text.isNull())
        return codePoints;
    for (CharCursor cursor{text}; cursor.step();)
        codePoints += static_cast<char32_t>(cursor.getCodePoint());
    return codePoints;
}

String makeWCharString(const wchar_t* text, int32_t unitCount)
{
    return copy<CWCharString>(getWCharNullString, text, toByteLength<wchar_t>(unitCount), -1);
}

String makeCPString(const char* text, int32_t byteLength)
{
    return copy<CCPString>(getCPNullString, text, byteLength, -1);
}

String makeCPString(const uint8_t* text, int32_t byteLength)
{
    return makeCPString(reinterpret_cast<const char*>(text), byteLength);
}

String makeUTF8String(const void* bytes, int32_t byteLength)
{
    return copy<CUTF8String>(getUTF8NullString, bytes, byteLength, -1);
}

String makeUTF16String(const void* bytes, int32_t byteLength)
{
    return copy<CUTF16String>(getUTF16NullString, bytes, byteLength, -1);
}

String makeUTF32String(const uint32_t* units, int32_t unitCount)
{
    return copy<CUTF32String>(getUTF32NullString, units, unitCount);
}

String makeLatin1String(const char* text, int32_t byteLength)
{
    return copy<CLatin1String>(getLatin1NullString, text, byteLength);
}

String makeWCharString(std::wstring_view text)
{
    return makeWCharString(text.empty() ? L"" : text.data(), checkByteLength(std::ssize(text)));
}

String makeUTF8String(std::string_view text)
{
    return makeUTF8String(text.empty() ? "" : text.data(), checkByteLength(std::ssize(text)));
}

String makeWCharStringFromUTF8(const void* bytes, int32_t byteLength)
{
    return makeWCharString(WideText(makeUTF8String(bytes, byteLength)).c_str());
}

String makeWCharStringFromUTF16(const void* bytes, int32_t byteLength)
{
    return makeWCharString(WideText(makeUTF16String(bytes, byteLength)).c_str());
}

String borrowWCharString(const wchar_t* text, int32_t unitCount)
{
    return makeObject<CWCharString>(text, toByteLength<wchar_t>(unitCount), unitCount, StringInitMode::borrow);
}

String adoptWCharString(wchar_t* text)
{
    return adopt<CWCharString>(text);
}

String adoptCPString(char* text)
{
    return adopt<CCPString>(text);
}

} // namespace lumo
