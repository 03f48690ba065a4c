#include "foundation/text/TextView.h"

#include "foundation/text/String.h"
#include "foundation/text/TextBuffer.h"

namespace lumo {

TextView::TextView(const wchar_t* utf16) : TextView(StringLiteral{utf16}) {}

TextView::TextView(const char* latin1) : TextView(StringLiteral{latin1}) {}

TextView::TextView(const IString& string) : TextView(string.getView()) {}

TextView::TextView(const IString* string) : TextView(string ? *string : *getEmptyString()) {}

TextView::TextView(const String& string) : TextView(*string) {}

TextView::TextView(const StringLiteral<wchar_t>& utf16)
    : TextView(utf16.data, toByteLength<wchar_t>(utf16.getLength()), *getUTF16CharEncoding())
{}

TextView::TextView(const StringLiteral<char>& latin1)
    : TextView(latin1.data, latin1.getLength(), *getLatin1CharEncoding(), latin1.getLength())
{}

TextView::TextView(const StringLiteral<uint32_t>& utf32)
    : TextView(utf32.data, toByteLength<uint32_t>(utf32.getLength()), *getUTF32CharEncoding(), utf32.getLength())
{}

int32_t TextView::getLength() const
{
    return charCount >= 0 ? charCount : encoding->countChars(data, byteLength, 0);
}

StringPosition TextView::locate(StringPlace place) const
{
    const StringPosition position = place.position;
    if (position.charIndex < 0 || position.byteOffset > byteLength)
        return getEnd();
    return position.byteOffset < 0 ? skip({}, position.charIndex) : position;
}

StringPosition TextView::skip(StringPosition from, int32_t count) const
{
    const int32_t distance = encoding->advance(data + from.byteOffset, byteLength - from.byteOffset, count);
    return distance < 0 ? getEnd() : StringPosition{from.charIndex + count, from.byteOffset + distance};
}

bool TextView::read(StringPosition& position, uint32_t& codePoint) const
{
    const int32_t next = encoding->decodeLax(codePoint, data, byteLength, position.byteOffset);
    if (next < 0)
        return false;
    position = {position.charIndex + 1, next};
    return true;
}

} // namespace lumo
