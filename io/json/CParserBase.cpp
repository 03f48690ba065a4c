#include "io/json/CParserBase.h"

#include "foundation/errors/Errors.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/Digits.h"

#include <cwctype>

namespace lumo {

wchar_t CParserBase::peekChar() const
{
    wchar_t unit = 0;
    // Asking for the end also takes the stream back to where the last peek began.
    if (!hasMore() || stream->peek(&unit, sizeof unit) != sizeof unit)
        throw CParseError(L"unexpected end of stream"_s);
    return unit;
}

wchar_t CParserBase::readChar()
{
    wchar_t unit = 0;
    stream->readExact(&unit, sizeof unit);
    return unit;
}

bool CParserBase::skipIf(wchar_t wanted)
{
    const bool comesNext = peekChar() == wanted;
    if (comesNext)
        skipChars(1);
    return comesNext;
}

void CParserBase::expectChar(wchar_t expected)
{
    if (!hasMore())
        throw CParseError(L"unexspected end of stream"_s);
    if (const wchar_t found = readChar(); found != expected)
        throw CParseError(formatString(L"exspected char not found: exspected: %s  found: %s"_s,
                                       makeWCharString(&expected, 1), makeWCharString(&found, 1)));
}

void CParserBase::expectCharIgnoreCase(wchar_t expected)
{
    if (!skipIf(std::towupper(expected)) && !skipIf(std::towlower(expected)))
        expectChar(expected);
}

void CParserBase::skipWhitespace()
{
    constexpr std::wstring_view whiteSpace = L"\t\n\r ";
    for (; hasMore(); skipChars(1)) {
        if (whiteSpace.find(peekChar()) == whiteSpace.npos)
            return;
    }
    throw CParseError(L"end of stream found while advancing ignored chars"_s);
}

int32_t CParserBase::digitValue(wchar_t unit, bool strict)
{
    if (const auto value = digitValueIn(10, unit))
        return static_cast<int32_t>(*value);
    if (strict)
        throw CParseError(L"not a number value"_s);
    return -1;
}

bool CParserBase::isNextBetween(wchar_t first, wchar_t last) const
{
    if (!hasMore())
        return false;
    const wchar_t next = peekChar();
    return next >= first && next <= last;
}

} // namespace lumo
