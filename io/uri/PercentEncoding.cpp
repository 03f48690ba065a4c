/*
 * Converts text to and from percent-escaped form, working on UTF-16 units. Decoding walks the
 * units, gathers adjoining escapes that form one UTF-8 sequence into a code point, and copies what
 * it does not decode. Encoding goes one of two ways: unit by unit with a test for what to keep, or
 * by code point, where surrogate pairs are joined before their UTF-8 bytes are written. Text that
 * needs no change comes back as the string that was passed in, with nothing built.
 */
#include "io/uri/PercentEncoding.h"

#include "foundation/text/StringConversion.h"
#include "foundation/text/encodings/Surrogates.h"
#include "foundation/text/encodings/UTF8.h"
#include "foundation/text/format/Digits.h"

#include <algorithm>
#include <string>

namespace lumo {
namespace {

constexpr size_t escapeLength = 3;
constexpr int32_t longestSequence = 4;
constexpr std::wstring_view unreservedMarks = L"-_.!~*'()";

/// The byte of the escape at a position, or -1.
int readEscapedByte(std::wstring_view text, size_t at)
{
    // The length test comes first and keeps the two digit reads in range: "%4" at the end of the
    // text gives -1.
    if (at + escapeLength > text.size() || text[at] != L'%')
        return -1;
    const auto high = digitValueIn(16, text[at + 1]);
    const auto low = digitValueIn(16, text[at + 2]);
    // "%C3" gives 12 << 4 | 3 = 195. The test is for the presence of both digits, not for their
    // value, so "%00" gives 0 and stays distinct from -1.
    return high && low ? static_cast<int>(*high << 4 | *low) : -1;
}

struct Escape {
    uint32_t codePoint = 0;
    size_t length = 0; ///< 0 when there is no escape.
};

Escape decodeEscape(std::wstring_view text, size_t at)
{
    const int lead = readEscapedByte(text, at);
    if (lead < 0)
        return {};

    uint8_t bytes[longestSequence] = {static_cast<uint8_t>(lead)};
    const int32_t announced = utf8SequenceLength(bytes[0]);
    int32_t count = 1;
    // Gathers only escapes that follow one another directly, up to the length that the lead byte
    // announces. For "%C3%A9" it reads 195 and then, three units on, 169; they decode to U+00E9
    // with a length of 6.
    for (int next; count < announced && (next = readEscapedByte(text, at + count * escapeLength)) >= 0; ++count)
        bytes[count] = static_cast<uint8_t>(next);

    if (uint32_t codePoint; count > 1 && utf8Decode(codePoint, bytes, count, 0) == count)
        return {codePoint, count * escapeLength};
    // The fallback consumes the lead escape alone, so the caller looks at the escapes after it
    // afresh: "%C3%41" becomes U+00C3 and then "A".
    return {bytes[0], escapeLength};
}

void appendCodePoint(std::wstring& text, uint32_t codePoint)
{
    // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give the high unit 0xD83D. The low ten
    // bits, 0x200, give 0xDE00; they need no subtraction, since 0x10000 has none of them set.
    if (codePoint > 0xFFFF) {
        text += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        codePoint = 0xDC00 + (codePoint & 0x3FF);
    }
    text += static_cast<wchar_t>(codePoint);
}

void appendEscape(std::wstring& text, uint8_t byte)
{
    constexpr std::wstring_view digits = L"0123456789ABCDEF";
    text += {L'%', digits[byte >> 4], digits[byte & 15]};
}

/// The code point's UTF-8 bytes as escapes, surrogates included; none above U+10FFFF.
void appendEscapes(std::wstring& text, uint32_t codePoint)
{
    uint8_t bytes[longestSequence];
    const int32_t count = utf8Encode(codePoint, bytes, longestSequence, 0);
    for (int32_t index = 0; index < count; ++index)
        appendEscape(text, bytes[index]);
}

/// Escapes the units of `text` that are not kept. When all are, the result is `text` itself.
template <class Units, class IsKept>
String escapeUnits(const String& text, IsKept isKept)
{
    const Units units{text};
    if (std::ranges::all_of(units.view(), isKept))
        return text;

    std::wstring result;
    result.reserve(units.view().size() * 2);
    for (const auto unit : units.view()) {
        if (isKept(unit))
            result += unit;
        else
            appendEscape(result, static_cast<uint8_t>(unit));
    }
    return makeWCharString(result);
}

} // namespace

String percentDecode(const String& text, uint32_t minimum)
{
    const WideText wide{text};
    const std::wstring_view units = wide.view();
    if (units.find(L'%') == units.npos)
        return text;

    std::wstring result;
    result.reserve(units.size());
    for (size_t at = 0; at < units.size();) {
        // The length has to be tested as well, because "no escape" carries code point 0, which
        // passes a minimum of 0. An escape below the minimum loses nothing: its "%" is copied here
        // and its digits follow as plain units. With a minimum of 128, "%41" stays as it is.
        if (const Escape escape = decodeEscape(units, at); escape.length > 0 && escape.codePoint >= minimum) {
            appendCodePoint(result, escape.codePoint);
            at += escape.length;
        } else {
            result += units[at++];
        }
    }
    return makeWCharString(result);
}

String percentEncode(const String& text, std::wstring_view allowed)
{
    return escapeUnits<WideText>(text, [allowed](wchar_t unit) {
        // The digits of base 36 are 0 to 9 and the letters in either case. Units from 128 on are
        // kept, as `escapeUnits` needs for its cast.
        const bool isLetterOrDigit = digitValueIn(36, unit).has_value();
        return isLetterOrDigit || unit >= firstNonASCII || unreservedMarks.find(unit) != unreservedMarks.npos ||
               allowed.find(unit) != allowed.npos;
    });
}

String encodeNonASCII(const String& text)
{
    // Through the UTF-16 units, which the parser makes: a surrogate without its partner is escaped as UTF-8 writes it,
    // and the parser reads it back as that unit. A UTF-8 copy would drop it, and name another resource.
    const WideText wide{text};
    const std::wstring_view units = wide.view();
    const auto isASCII = [](wchar_t unit) { return unit < firstNonASCII; };
    if (std::ranges::all_of(units, isASCII))
        return text;

    std::wstring result;
    result.reserve(units.size() * 2);
    for (size_t at = 0; at < units.size(); ++at) {
        if (isASCII(units[at])) {
            result += units[at];
        } else if (isLoneSurrogate(units, at) || !isHighSurrogate(units[at])) {
            appendEscapes(result, units[at]);
        } else {
            // 0xD83D and 0xDE00 give 0x3D << 10 | 0x200 = 0xF600, and so U+1F600. The extra step
            // keeps the low half from being escaped a second time.
            appendEscapes(result, 0x10000 + ((units[at] & 0x3FFu) << 10 | (units[at + 1] & 0x3FFu)));
            ++at;
        }
    }
    return makeWCharString(result);
}

String percentEncodeCodePoint(uint32_t codePoint)
{
    std::wstring result;
    appendEscapes(result, codePoint);
    return makeWCharString(result);
}

} // namespace lumo
