#include "foundation/text/format/FormatField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace lumo {
namespace {

constexpr int32_t defaultPrecision = 6;

/// "%g" writes smaller numbers with an exponent.
constexpr int32_t smallestPlainExponent = -4;

std::string signOf(const FormatField& field, bool isNegative)
{
    return isNegative ? "-" : field.plusSign ? "+" : field.spaceSign ? " " : "";
}

void makeUpperCase(std::string& text)
{
    for (char& character : text)
        if (character >= 'a' && character <= 'z')
            character = static_cast<char>(character - 'a' + 'A');
}

size_t shortfall(size_t length, int32_t wanted)
{
    return std::max(wanted - static_cast<int32_t>(length), 0);
}

/// Blanks go on the outside, zeros between the prefix and the digits.
std::string pad(const FormatField& field, const std::string& prefix, const std::string& digits)
{
    const size_t padding = shortfall(prefix.size() + digits.size(), field.width);
    if (field.leftAlign)
        return prefix + digits + std::string(padding, ' ');
    if (field.zeroPad)
        return prefix + std::string(padding, '0') + digits;
    return std::string(padding, ' ') + prefix + digits;
}

/// Zero has no digits.
std::string digitsOf(uint64_t value, int base)
{
    char digits[std::numeric_limits<uint64_t>::digits];
    return {digits, value == 0 ? digits : std::to_chars(digits, std::end(digits), value, base).ptr};
}

std::string digitsOf(double magnitude, std::chars_format notation, int32_t precision)
{
    constexpr size_t longestWithoutFraction = std::numeric_limits<double>::max_exponent10 + sizeof("0.");
    std::string text(longestWithoutFraction + precision, '\0');
    text.resize(std::to_chars(text.data(), text.data() + text.size(), magnitude, notation, precision).ptr -
                text.data());
    return text;
}

/// "%#g", which `to_chars` doesn't offer: the trailing zeros stay.
std::string allSignificantDigitsOf(double magnitude, int32_t count)
{
    std::string scientific = digitsOf(magnitude, std::chars_format::scientific, count - 1);
    const size_t sign = scientific.find('e') + 1;
    int32_t exponent = 0;
    std::from_chars(&scientific[scientific[sign] == '+' ? sign + 1 : sign], scientific.data() + scientific.size(),
                    exponent);
    if (exponent < smallestPlainExponent || exponent >= count)
        return scientific;
    return digitsOf(magnitude, std::chars_format::fixed, count - 1 - exponent);
}

std::string finiteDigitsOf(const FormatField& field, double magnitude)
{
    const int32_t precision = field.precision == FormatField::notGiven ? defaultPrecision : field.precision;
    if (field.conversion == 'f')
        return digitsOf(magnitude, std::chars_format::fixed, precision);
    if (field.conversion == 'e' || field.conversion == 'E')
        return digitsOf(magnitude, std::chars_format::scientific, precision);
    if (field.alternateForm)
        return allSignificantDigitsOf(magnitude, std::max(precision, 1));
    return digitsOf(magnitude, std::chars_format::general, std::max(precision, 1));
}

} // namespace

std::string formatInteger(const FormatField& field, int64_t value, bool isSigned)
{
    const int base = field.conversion == 'o' ? 8 : field.conversion == 'x' || field.conversion == 'X' ? 16 : 10;
    const bool hasSign = isSigned && base == 10;
    const bool isNegative = hasSign && value < 0;
    const auto bits = static_cast<uint64_t>(value);

    std::string digits = digitsOf(isNegative ? 0 - bits : bits, base);
    digits.insert(0, shortfall(digits.size(), field.precision == FormatField::notGiven ? 1 : field.precision), '0');

    const std::string sign = hasSign ? signOf(field, isNegative) : "";
    const std::string basePrefix = !field.alternateForm || base == 10 ? "" : base == 16 ? "0x" : "0";

    FormatField widened = field;
    widened.width += static_cast<int32_t>(sign.size());
    std::string text = pad(widened, sign + basePrefix, digits);
    if (field.conversion == 'X')
        makeUpperCase(text);
    return text;
}

std::string formatDouble(const FormatField& field, double value)
{
    FormatField layout = field;
    std::string digits;
    if (std::isfinite(value)) {
        digits = finiteDigitsOf(field, std::fabs(value));
        if (field.alternateForm && digits.find('.') == std::string::npos)
            digits.insert(std::min(digits.find('e'), digits.size()), ".");
    } else {
        digits = std::isnan(value) ? "nan" : "inf";
        layout.zeroPad = false;
    }
    if (field.conversion == 'E' || field.conversion == 'G')
        makeUpperCase(digits);
    return pad(layout, signOf(field, std::signbit(value)), digits);
}

std::string formatAsciiChar(const FormatField& field, char character)
{
    const std::string padded = pad(field, "", std::string(1, character));
    return padded.substr(0, padded.find('\0'));
}

} // namespace lumo
