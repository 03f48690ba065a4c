#include "io/json/CJsonParser.h"

#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/Digits.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/NestingLimit.h"
#include "io/streams/CTextFileReader.h"
#include "io/streams/StringStreams.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace lumo {
namespace {

/// A number as it was written, so that no digit is lost before its kind is known. Any run of digits may be empty.
struct DecimalNumber {
    bool isNegative = false;
    std::string whole;
    std::string fraction;
    bool hasNegativeExponent = false;
    std::string exponent;

    std::optional<int64_t> toInteger() const;
    double toDouble() const;
};

std::string_view withoutLeadingZeros(std::string_view digits)
{
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

std::optional<int64_t> DecimalNumber::toInteger() const
{
    const std::string_view power = withoutLeadingZeros(exponent);
    if (!withoutLeadingZeros(fraction).empty() || (!power.empty() && power != "1"))
        return std::nullopt;

    std::string digits = (isNegative ? "-00" : "00") + whole;
    if (!power.empty()) {
        if (!hasNegativeExponent)
            digits += '0';
        else if (digits.back() == '0')
            digits.pop_back();
        else
            return std::nullopt;
    }

    int64_t value = 0;
    const bool fits = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc{};
    return fits ? std::optional{value} : std::nullopt;
}

double DecimalNumber::toDouble() const
{
    return parseDouble(makeUTF8String((isNegative ? "-0" : "0") + whole + '.' + fraction +
                                      (hasNegativeExponent ? "e-" : "e") + exponent));
}

} // namespace

P<IVariant> CJsonParser::parse(P<IInStream> source)
{
    stream = createPeekableInStream(std::move(source));
    skipToStart();
    return peekChar() == L'{' ? parseObject(0) : parseArray(0);
}

P<IVariant> CJsonParser::parseText(const String& text)
{
    return text.isEmpty() ? nullptr : parse(createStringInStream(WideText(text).c_str()));
}

P<IVariant> CJsonParser::parseFile(const IURI& uri)
{
    return parseText(CTextFileReader{uri, TextFileEncoding::codePage}.getText());
}

void CJsonParser::skipToStart()
{
    while (hasMore() && peekChar() != L'{' && peekChar() != L'[')
        skipChars(1);
}

P<IVariant> CJsonParser::parseValue(int32_t depth)
{
    skipWhitespace();
    switch (const wchar_t next = peekChar()) {
    case L'"': return createVariantString(parseString());
    case L't':
    case L'T':
    case L'f':
    case L'F': return parseBoolean();
    case L'n':
    case L'N': return parseNull();
    case L'[': return parseArray(depth);
    case L'{': return parseObject(depth);
    default:
        if (next != L'-' && digitValue(next, false) < 0)
            throw CJsonParserError(L"unknown object for parse value"_s);
        return parseNumber();
    }
}

/// Consumes the opening bracket, and the closing one too if nothing stands between them. True if something does.
bool CJsonParser::enterContainer(wchar_t opening, wchar_t closing, int32_t depth)
{
    if (depth >= maxNestingDepth)
        throw CJsonParserError(L"objects and arrays are nested too deeply"_s);
    expectChar(opening);
    skipWhitespace();
    return !skipIf(closing);
}

P<IVariant> CJsonParser::parseObject(int32_t depth)
{
    const P<CVariantMap> map = createVariantMap();
    if (!enterContainer(L'{', L'}', depth))
        return map;
    do {
        const String key = parseString();
        skipWhitespace();
        expectChar(L':');
        map->set(key, parseValue(depth + 1));
        skipWhitespace();
    } while (skipIf(L','));
    expectChar(L'}');
    return map;
}

P<IVariant> CJsonParser::parseArray(int32_t depth)
{
    const P<CVariantArray> array = createVariantArray();
    if (!enterContainer(L'[', L']', depth))
        return array;
    do {
        array->add(parseValue(depth + 1));
        skipWhitespace();
    } while (skipIf(L','));
    expectChar(L']');
    return array;
}

String CJsonParser::parseString()
{
    const auto requireMore = [this] {
        if (!hasMore())
            throw CJsonParserError(L"unexspected end of stream"_s);
    };

    skipWhitespace();
    expectChar(L'"');
    requireMore();
    std::wstring text;
    while (!skipIf(L'"')) {
        wchar_t unit = readChar();
        if (unit == L'\\') {
            requireMore();
            unit = parseEscape();
        }
        text += unit;
    }
    return makeWCharString(text);
}

wchar_t CJsonParser::parseEscape()
{
    switch (const wchar_t letter = readChar()) {
    case L'"':
    case L'/':
    case L'\\': return letter;
    case L'u':
    case L'U': return parseUnicodeEscape();
    case L'b': return L'\b';
    case L'f': return L'\f';
    case L'n': return L'\n';
    case L'r': return L'\r';
    case L't': return L'\t';
    default: throw CJsonParserError(formatString(L"unknown char in excaped string: %s"_s, makeWCharString(&letter, 1)));
    }
}

wchar_t CJsonParser::parseUnicodeEscape()
{
    wchar_t digits[4];
    if (stream->readLax(digits, sizeof digits) != sizeof digits)
        throw CJsonParserError(L"stream size to small for reading unicode char"_s);

    uint32_t unit = 0;
    for (const wchar_t digit : digits) {
        const auto value = digitValueIn(16, digit);
        if (!value)
            throw CJsonParserError(L"could not parse unicode escaped string"_s);
        unit = unit * 16 + *value;
    }
    return static_cast<wchar_t>(unit);
}

P<IVariant> CJsonParser::parseNumber()
{
    DecimalNumber number;
    number.isNegative = skipIf(L'-');
    if (isZeroDigit())
        skipChars(1);
    else if (isNonZeroDigit())
        number.whole = readDigits();

    if (skipIf(L'.'))
        number.fraction = readDigits();

    if (skipIf(L'e') || skipIf(L'E')) {
        number.hasNegativeExponent = skipIf(L'-');
        skipIf(L'+');
        number.exponent = readDigits();
    }

    if (const auto integer = number.toInteger())
        return createVariantInt64(*integer);
    return createVariantDouble(number.toDouble());
}

std::string CJsonParser::readDigits()
{
    std::string digits;
    while (isDigit())
        digits += static_cast<char>(readChar());
    return digits;
}

P<IVariant> CJsonParser::parseBoolean()
{
    wchar_t letters[4];
    stream->readExact(letters, sizeof letters);
    const std::wstring_view word{letters, std::size(letters)};
    if (word == L"true")
        return createVariantBoolean(true);
    if (word == L"fals" && skipIf(L'e'))
        return createVariantBoolean(false);
    throw CJsonParserError(L"could not parse boolean value"_s);
}

P<IVariant> CJsonParser::parseNull()
{
    try {
        for (const wchar_t letter : std::wstring_view{L"null"})
            expectCharIgnoreCase(letter);
    } catch (const CParseError& error) {
        throw CJsonParserError(error.getDescription());
    }
    return createVariantNull();
}

P<CJsonParser> createJsonParser()
{
    return makeObject<CJsonParser>();
}

} // namespace lumo
