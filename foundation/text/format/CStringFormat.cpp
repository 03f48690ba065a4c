#include "foundation/text/format/CStringFormat.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/StringConversion.h"

#include <algorithm>

namespace lumo {
namespace {

constexpr int32_t maxFlagCount = 5;

/// The most characters whose UTF-16 bytes an int32 can count.
constexpr int32_t maxFieldSize = INT32_MAX / 2;

constexpr uint32_t lastAsciiChar = 127;

constexpr const wchar_t* parserName = L"CStringFormat::goToNextFormatField";
constexpr const wchar_t* badField = L"invalid format string in '";

/// Where one begins with another, the longer comes first.
constexpr std::wstring_view lengthModifiers[] = {L"ll", L"l", L"L", L"hh", L"h", L"z", L"j", L"t", L"I64"};

constexpr struct {
    std::wstring_view text;
    bool FormatField::*isSet;
} flags[] = {
    {L"-", &FormatField::leftAlign}, {L"+", &FormatField::plusSign},      {L"0", &FormatField::zeroPad},
    {L" ", &FormatField::spaceSign}, {L"#", &FormatField::alternateForm},
};

constexpr struct {
    std::wstring_view letters;
    FieldKind kind;
} conversions[] = {
    {L"diouxX", FieldKind::integer},
    {L"eEfgG", FieldKind::floating},
    {L"cC", FieldKind::character},
    {L"sS", FieldKind::string},
};

FieldKind kindOf(wchar_t letter)
{
    for (const auto& conversion : conversions)
        if (conversion.letters.find(letter) != std::wstring_view::npos)
            return conversion.kind;
    return FieldKind::none;
}

} // namespace

CStringFormat::CStringFormat(const String& format) : format(format), rest(this->format.view())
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

    // A text that was cut is never padded.
    const bool isCut = field.precision != FormatField::notGiven && value.getLength() > field.precision;
    const int32_t padding = isCut ? 0 : std::max(field.width - value.getLength(), 0);
    const wchar_t fill = field.zeroPad ? L'0' : L' ';

    result.append(field.leftAlign ? 0 : padding, fill);
    result.append(WideText(isCut ? value.substring(0, field.precision) : value).view());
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
    return makeWCharString(result);
}

/// Copies the literal text up to the next field and makes that field the pending one.
void CStringFormat::goToNextFormatField()
{
    field = {};
    while (!rest.empty()) {
        const std::wstring_view literal = rest.substr(0, rest.find(L'%'));
        result += literal;
        rest.remove_prefix(literal.size());

        if (skip(L"%%"))
            result += L'%';
        else if (skip(L"%"))
            return parseField();
    }
}

void CStringFormat::parseField()
{
    parseFlags();
    field.width = parseSize(field.widthFromArgument);
    if (skip(L"."))
        field.precision = std::max(parseSize(field.precisionFromArgument), 0);
    for (const std::wstring_view modifier : lengthModifiers)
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
    fromArgument = skip(L"*");
    for (; !fromArgument && !rest.empty() && rest.front() >= L'0' && rest.front() <= L'9'; rest.remove_prefix(1)) {
        size = std::max<int64_t>(size, 0) * 10 + (rest.front() - L'0');
        if (size > maxFieldSize)
            fail(parserName, badField);
    }
    return static_cast<int32_t>(size);
}

/// Steps over the text if it comes next.
bool CStringFormat::skip(std::wstring_view text)
{
    const bool comesNext = rest.starts_with(text);
    if (comesNext)
        rest.remove_prefix(text.size());
    return comesNext;
}

void CStringFormat::serveStar(int64_t value)
{
    if (value > maxFieldSize)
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
    throw CInvalidArgError(problem + makeWCharString(format.view()) + L"'", method);
}

} // namespace lumo
