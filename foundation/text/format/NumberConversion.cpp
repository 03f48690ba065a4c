#include "foundation/text/format/NumberConversion.h"

#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/Digits.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace lumo {
namespace {

constexpr std::u32string_view decimalDigits = U"0123456789";

[[noreturn]] void throwIntegerError()
{
    throw CParseError(L"Error parsing integer."_s);
}

[[noreturn]] void throwDoubleError()
{
    throw CParseError(localize("lumo.CDouble.parseError"_s, L"Error parsing floating point value."_s));
}

/// Steps through the start of a text, character by character, so that what it passes is what it counts.
class NumberScanner {
public:
    explicit NumberScanner(const String& text) : text(text), cursor(this->text) { advance(); }

    /// 0 at the end.
    char32_t peek() const { return next; }

    void step()
    {
        ++used;
        advance();
    }

    bool skipOneOf(std::u32string_view set)
    {
        const bool comesNext = set.find(peek()) != std::u32string_view::npos;
        if (comesNext)
            step();
        return comesNext;
    }

    /// Steps over a sign, if there is one; true for a minus.
    bool takeMinus() { return !skipOneOf(U"+") && skipOneOf(U"-"); }

    std::string takeRunOf(std::u32string_view set)
    {
        std::string run;
        for (; set.find(peek()) != std::u32string_view::npos; step())
            run += static_cast<char>(peek());
        return run;
    }

    void report(int32_t* consumed) const
    {
        if (consumed)
            *consumed = used;
    }

private:
    void advance() { next = cursor.step() ? static_cast<char32_t>(cursor.getCodePoint()) : U'\0'; }

    String text;
    CharCursor cursor;
    char32_t next = 0;
    int32_t used = 0;
};

template <class Integer>
Integer parseIntegerPrefix(const String& text, int32_t* consumed, int32_t radix)
{
    using Unsigned = std::make_unsigned_t<Integer>;

    NumberScanner scanner{text};
    const bool isNegative = std::is_signed_v<Integer> && scanner.takeMinus();
    if (!digitValueIn(radix, scanner.peek()))
        throwIntegerError();

    Unsigned value = 0;
    for (; const auto digit = digitValueIn(radix, scanner.peek()); scanner.step()) {
        if (value > (std::numeric_limits<Unsigned>::max() - *digit) / radix)
            throwIntegerError();
        value = value * radix + *digit;
    }
    scanner.report(consumed);
    return static_cast<Integer>(isNegative ? 0 - value : value);
}

template <class Integer>
Integer parseInteger(const String& text, int32_t radix)
{
    int32_t consumed = 0;
    const Integer value = parseIntegerPrefix<Integer>(text, &consumed, radix);
    if (consumed != text.getLength())
        throwIntegerError();
    return value;
}

/// 0 when there is no exponent or it has no digits.
int64_t takeExponent(NumberScanner& scanner)
{
    if (!scanner.skipOneOf(U"eEdD"))
        return 0;
    const bool isNegative = scanner.takeMinus();
    int64_t exponent = 0;
    for (const char digit : scanner.takeRunOf(decimalDigits))
        exponent = std::min<int64_t>(exponent * 10 + (digit - '0'), INT32_MAX);
    return isNegative ? -exponent : exponent;
}

/// The double nearest to `digits` times ten to the power of `exponent`.
double toDouble(std::string digits, int64_t exponent)
{
    digits.erase(0, digits.find_first_not_of('0'));
    const bool isAtLeastOne = std::ssize(digits) + exponent > 0;
    const std::string text = '0' + digits + 'e' + formatInteger({}, exponent, true);

    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return isAtLeastOne ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

} // namespace

String intToString(int32_t value)
{
    return int64ToString(value);
}

String int64ToString(int64_t value)
{
    return formatString(L"%d"_s, value);
}

String doubleToString(double value)
{
    return formatString(L"%g"_s, value);
}

uint32_t parseUInt32Prefix(const String& text, int32_t* consumed, int32_t radix)
{
    return parseIntegerPrefix<uint32_t>(text, consumed, radix);
}

uint32_t parseUInt32(const String& text, int32_t radix)
{
    return parseInteger<uint32_t>(text, radix);
}

uint64_t parseUInt64Prefix(const String& text, int32_t* consumed, int32_t radix)
{
    return parseIntegerPrefix<uint64_t>(text, consumed, radix);
}

uint64_t parseUInt64(const String& text, int32_t radix)
{
    return parseInteger<uint64_t>(text, radix);
}

int32_t parseInt32Prefix(const String& text, int32_t* consumed, int32_t radix)
{
    return parseIntegerPrefix<int32_t>(text, consumed, radix);
}

int32_t parseInt32(const String& text, int32_t radix)
{
    return parseInteger<int32_t>(text, radix);
}

int64_t parseInt64Prefix(const String& text, int32_t* consumed, int32_t radix)
{
    return parseIntegerPrefix<int64_t>(text, consumed, radix);
}

int64_t parseInt64(const String& text, int32_t radix)
{
    return parseInteger<int64_t>(text, radix);
}

double parseDoublePrefix(const String& text, int32_t* consumed)
{
    NumberScanner scanner{text};
    if (scanner.skipOneOf(U" \t"))
        throwDoubleError();
    const bool afterLineBreak = !scanner.takeRunOf(U"\n\v\f\r \t").empty();

    const bool isNegative = scanner.takeMinus();
    const std::string whole = scanner.takeRunOf(decimalDigits);
    const std::string fraction = scanner.skipOneOf(U".") ? scanner.takeRunOf(decimalDigits) : "";
    if (whole.empty() && fraction.empty())
        throwDoubleError();
    const double magnitude = toDouble(whole + fraction, takeExponent(scanner) - std::ssize(fraction));

    // Other white space is let through as `atof` does, where the result alone shows that there was a number.
    if (afterLineBreak && (consumed || magnitude == 0))
        throwDoubleError();
    scanner.report(consumed);
    return isNegative ? -magnitude : magnitude;
}

double parseDouble(const String& text)
{
    int32_t consumed = 0;
    const double value = parseDoublePrefix(text, &consumed);
    if (consumed != text.getLength())
        throwDoubleError();
    return value;
}

} // namespace lumo
