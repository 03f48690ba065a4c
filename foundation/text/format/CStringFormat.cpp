#include "foundation/text/format/CStringFormat.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/encodings/Surrogates.h"

#include <algorithm>
#include <iterator>

namespace lumo {
namespace {

constexpr int32_t maxFlagCount = 5;

constexpr uint32_t lastAsciiChar = 127;

constexpr const wchar_t* parserName = L"CStringFormat::goToNextFormatField";
constexpr const wchar_t* badField = L"invalid format string in '";

/// Where one begins with another, the longer comes first.
constexpr std::u32string_view lengthModifiers[] = {U"ll", U"l", U"L", U"hh", U"h", U"z", U"j", U"t", U"I64"};

constexpr struct {
    std::u32string_view text;
    bool FormatField::*isSet;
} flags[] = {
    {U"-", &FormatField::leftAlign}, {U"+", &FormatField::plusSign},      {U"0", &FormatField::zeroPad},
    {U" ", &FormatField::spaceSign}, {U"#", &FormatField::alternateForm},
};

constexpr struct {
    std::u32string_view letters;
    FieldKind kind;
} conversions[] = {
    {U"diouxX", FieldKind::integer},
    {U"eEfgG", FieldKind::floating},
    {U"cC", FieldKind::character},
    {U"sS", FieldKind::string},
};

FieldKind kindOf(char32_t letter)
{
    for (const auto& conversion : conversions)
        if (conversion.letters.find(letter) != std::u32string_view::npos)
            return conversion.kind;
    return FieldKind::none;
}

/// Whether the result can hold the character: as UTF-16, or else as UTF-8, which holds surrogates too.
constexpr bool canBeWritten(char32_t codePoint)
{
    return codePoint <= 0x10FFFF;
}

/// UTF-16, unless the text holds a surrogate, which only UTF-8 can keep.
String makeResult(std::u32string_view text)
{
    if (std::ranges::any_of(text, isSurrogate)) {
        const int32_t count = toByteLength<char32_t>(std::ssize(text)) / int32_t{sizeof(char32_t)};
        return toUTF8String(makeUTF32String(reinterpret_cast<const uint32_t*>(text.data()), count));
    }

    std::wstring units;
    units.reserve(text.size());
    for (const char32_t codePoint : text) {
        if (codePoint > 0xFFFF) {
            units += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            units += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            units += static_cast<wchar_t>(codePoint);
        }
    }
    return makeWCharString(units);
}

} // namespace

CStringFormat::CStringFormat(const String& format) : format(toCodePoints(format)), rest(this->format)
{
    goToNextFormatField();
}

CStringFormat& CStringFormat::doInt(int64_t value, bool isSigned)
{
    if (isStarPending()) {
        serveStar(value);
        return *this;
    }
    if (field.kind == FieldKind::floating)
        return doDouble(isSigned ? static_cast<double>(value) : static_cast<double>(static_cast<uint64_t>(value)));
    if (field.kind == FieldKind::character)
        return doChar(static_cast<uint32_t>(value));
    expectField(FieldKind::integer, L"CStringFormat::doInt");
    return completeField(formatInteger(field, value, isSigned));
}

CStringFormat& CStringFormat::doDouble(double value)
{
    expectField(FieldKind::floating, L"CStringFormat::doDouble");
    return completeField(formatDouble(field, value));
}

CStringFormat& CStringFormat::doString(const String& value)
{
    expectField(FieldKind::string, L"CStringFormat::doString");

    // A text that was cut is never padded. The width counts what is written.
    const bool isCut = field.precision != FormatField::notGiven && value.getLength() > field.precision;
    std::u32string written = toCodePoints(isCut ? value.substring(0, field.precision) : value);
    std::erase_if(written, [](char32_t codePoint) { return !canBeWritten(codePoint); });
    const int32_t padding = isCut ? 0 : std::max(field.width - static_cast<int32_t>(written.size()), 0);
    const char32_t fill = field.zeroPad ? U'0' : U' ';

    result.append(field.leftAlign ? 0 : padding, fill);
    result.append(written);
    result.append(field.leftAlign ? padding : 0, fill);
    goToNextFormatField();
    return *this;
}

CStringFormat& CStringFormat::doChar(uint32_t codePoint)
{
    if (field.kind == FieldKind::integer || isStarPending())
        return doInt(codePoint, true);
    expectField(FieldKind::character, L"CStringFormat::doChar");
    if (codePoint <= lastAsciiChar)
        return completeField(formatAsciiChar(field, static_cast<char>(codePoint)));
    field.kind = FieldKind::string;
    return doString(makeUTF32String(&codePoint, 1));
}

String CStringFormat::getResult() const
{
    if (field.kind != FieldKind::none)
        throw CInvalidObjectStateError(L"CStringFormat: not all parameters have been pushed in yet."_s);
    return makeResult(result);
}

/// Copies the literal text up to the next field and makes that field the pending one.
void CStringFormat::goToNextFormatField()
{
    field = {};
    while (!rest.empty()) {
        const std::u32string_view literal = rest.substr(0, rest.find(U'%'));
        std::ranges::copy_if(literal, std::back_inserter(result), canBeWritten);
        rest.remove_prefix(literal.size());

        if (skip(U"%%"))
            result += U'%';
        else if (skip(U"%"))
            return parseField();
    }
}

void CStringFormat::parseField()
{
    parseFlags();
    field.width = parseSize(field.widthFromArgument);
    if (skip(U"."))
        field.precision = std::max(parseSize(field.precisionFromArgument), 0);
    for (const std::u32string_view modifier : lengthModifiers)
        if (skip(modifier))
            break;

    if (rest.empty() || kindOf(rest.front()) == FieldKind::none)
        fail(parserName, badField);
    field.kind = kindOf(rest.front());
    field.conversion = static_cast<char>(rest.front());
    rest.remove_prefix(1);
}

void CStringFormat::parseFlags()
{
    for (int32_t count = 1;; ++count) {
        const auto flag = std::ranges::find_if(flags, [this](const auto& candidate) { return skip(candidate.text); });
        if (flag == std::end(flags))
            return;
        if (count > maxFlagCount)
            fail(parserName, L"too many field flags specified in '");
        field.*flag->isSet = true;
    }
}

/// A width or a precision: "*", digits or nothing.
int32_t CStringFormat::parseSize(bool& fromArgument)
{
    int64_t size = FormatField::notGiven;
    fromArgument = skip(U"*");
    for (; !fromArgument && !rest.empty() && rest.front() >= U'0' && rest.front() <= U'9'; rest.remove_prefix(1)) {
        size = std::max<int64_t>(size, 0) * 10 + (rest.front() - U'0');
        if (size > FormatField::largestSize)
            fail(parserName, badField);
    }
    return static_cast<int32_t>(size);
}

/// Steps over the text if it comes next.
bool CStringFormat::skip(std::u32string_view text)
{
    const bool comesNext = rest.starts_with(text);
    if (comesNext)
        rest.remove_prefix(text.size());
    return comesNext;
}

void CStringFormat::serveStar(int64_t value)
{
    if (value > FormatField::largestSize)
        fail(L"CStringFormat::doInt", L"field width or precision is too large in '");
    const auto size = static_cast<int32_t>(std::max<int64_t>(value, 0));
    if (std::exchange(field.widthFromArgument, false)) {
        field.width = size;
    } else {
        field.precisionFromArgument = false;
        field.precision = size;
    }
}

void CStringFormat::expectField(FieldKind kind, const wchar_t* method) const
{
    if (field.widthFromArgument)
        fail(method, L"expected integer value (field width) in '");
    if (field.precisionFromArgument)
        fail(method, L"expected integer value (field precision) in '");
    if (field.kind != kind)
        fail(method, L"argument does not match the field's format specification for '");
}

CStringFormat& CStringFormat::completeField(std::string_view text)
{
    result.append(text.begin(), text.end());
    goToNextFormatField();
    return *this;
}

void CStringFormat::fail(const wchar_t* method, const wchar_t* problem) const
{
    throw CInvalidArgError(problem + makeResult(format) + L"'", method);
}

} // namespace lumo
