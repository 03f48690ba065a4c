/*
 * Checks printf-like formatting where the type of each argument, and not the length modifier,
 * decides how it is read. Fields take their arguments from left to right, with a star taking one
 * of its own before the value. The tables pair a format and a value with the expected text;
 * expectRefusal instead compares the full error description, including the method that refused.
 * The closing tests probe both sides of the largest width and precision.
 */
#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/format/CStringFormat.h"
#include "tests/foundation/text/EveryEncoding.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"

#include <cmath>

namespace lumo {
namespace {

template <class T>
struct Case {
    const wchar_t* format;
    T value;
    const wchar_t* text;
};

// T fixes the argument type for a whole table, so a plain 2 in the double table is passed as a
// double.
template <class T>
void expectTexts(std::initializer_list<Case<T>> cases)
{
    for (const Case<T>& c : cases)
        EXPECT_EQ(formatString(c.format, c.value), String(c.text)) << c.format;
}

TEST(StringFormat, CopiesLiteralTextAroundItsFields)
{
    EXPECT_EQ(formatString(L"100%%"), L"100%");
    EXPECT_EQ(formatString(L""), L"");
    // The first two percent signs give one, and %d follows directly: "%%%d" with 1 writes "%1".
    EXPECT_EQ(formatString(makeUTF8String("\xC3\xA9%%%d%s%%%c."), 1, "two", L'3'), L"\u00E9%1two%3.");
}

TEST(StringFormat, WritesIntegersWithTheSignOutsideTheWidth)
{
    // Width covers the digits but not the sign: %5d pads 42 to five places and -42 then takes six.
    // The 0x prefix does count towards the width. The argument's type decides the sign, so %u
    // writes -1, while %x shows the 64-bit pattern and ignores the plus. A precision does not
    // switch off zero padding, and precision 0 writes nothing for the value 0.
    expectTexts<int64_t>({{L"%5d", 42, L"   42"},
                          {L"%-05d|", 42, L"42   |"},
                          {L"%05i", 42, L"00042"},
                          {L"%+ d", 42, L"+42"},
                          {L"% d", 42, L" 42"},
                          {L"%5d", -42, L"   -42"},
                          {L"%05d", -42, L"-00042"},
                          {L"%u", -1, L"-1"},
                          {L"%d", INT64_MIN, L"-9223372036854775808"},
                          {L"%+x", -1, L"ffffffffffffffff"},
                          {L"%#X", 255, L"0XFF"},
                          {L"%#06x", 255, L"0x00ff"},
                          {L"%#6x", 0, L"   0x0"},
                          {L"%#o", 8, L"010"},
                          {L"%05.3d", 7, L"00007"},
                          {L"%5.3d", 7, L"  007"},
                          {L"%.d", 0, L""},
                          {L"%f", 3, L"3.000000"},
                          {L"%c", 65, L"A"}});
    // Unsigned arguments get no plus sign, even when the flag asks for one.
    expectTexts<uint32_t>({{L"%+d", 4294967295u, L"4294967295"}, {L"%08X", 0x80004005u, L"80004005"}});
    expectTexts<uint64_t>({{L"%d", UINT64_MAX, L"18446744073709551615"}, {L"%g", UINT64_MAX, L"1.84467e+19"}});
    // 70000 does not fit in 16 bits, so its full output under %hd and %hhd shows that the
    // modifiers do not narrow the value.
    for (const wchar_t* format : {L"%ld", L"%lld", L"%Ld", L"%hd", L"%hhd", L"%zd", L"%jd", L"%td", L"%I64d"})
        EXPECT_EQ(formatString(format, 70000), L"70000") << format;
}

TEST(StringFormat, WritesDoublesAsPrintfDoes)
{
    // Unlike with integers, the sign counts towards the width here: %08.2f writes -1.5 in eight
    // characters. Infinity is padded with spaces despite the zero flag. For %g a precision of 0
    // acts as 1, and rounding comes before the choice of style: 999.9 to three digits is 1000,
    // hence 1.00e+03.
    expectTexts<double>({{L"%.2f", 3.14159, L"3.14"},
                         {L"%08.2f", -1.5, L"-0001.50"},
                         {L"%-+7.1f|", 1.5, L"+1.5   |"},
                         {L"%#.0f", 2, L"2."},
                         {L"%E", 1234.5, L"1.234500E+03"},
                         {L"%#.0e", 2, L"2.e+00"},
                         {L"%g", 0.0001, L"0.0001"},
                         {L"%G", 0.00001, L"1E-05"},
                         {L"%.0g", 26, L"3e+01"},
                         {L"%#g", 1.5, L"1.50000"},
                         {L"%#g", 0.001, L"0.00100000"},
                         {L"%#.3g", 999.9, L"1.00e+03"},
                         {L"%g", -0.0, L"-0"},
                         {L"%06f", -INFINITY, L"  -inf"},
                         {L"%G", NAN, L"NAN"}});
    // 1.7e308 has 309 digits before the point, so the output cannot rely on a small fixed buffer.
    EXPECT_EQ(formatString(L"%.100f", 1.7e308).getLength(), 309 + 1 + 100);
}

TEST(StringFormat, PadsAndCutsByCharacters)
{
    // An emoji counts as one character, though it takes two wide units, and is never cut in half.
    // The zero flag pads text too, on the right when left-aligned. Text that the precision
    // shortens gets no padding: %5.1s turns "abc" into "a", while %4.3s leaves it whole and adds a
    // space.
    expectTexts<const wchar_t*>({{L"%5s", L"ab", L"   ab"},
                                 {L"%-5S|", L"ab", L"ab   |"},
                                 {L"%05s", L"ab", L"000ab"},
                                 {L"%-04s", L"ab", L"ab00"},
                                 {L"%5.1s", L"abc", L"a"},
                                 {L"%4.3s", L"abc", L" abc"},
                                 {L"%3s", L"\U0001F600", L"  \U0001F600"},
                                 {L"%.1s", L"\U0001F600!", L"\U0001F600"}});
    // Character 0 writes nothing itself: right-aligned in three places it leaves two spaces,
    // left-aligned it leaves none.
    expectTexts<char32_t>({{L"%3c", U'\u00E9', L"  \u00E9"},
                           {L"%.0c", U'\u00E9', L""},
                           {L"%.0C", U'A', L"A"},
                           {L"%-3c|", U'A', L"A  |"},
                           {L"%3c|", 0, L"  |"},
                           {L"%-3c|", 0, L"|"},
                           {L"%d", U'A', L"65"}});
}

TEST(StringFormat, KeepsEveryCharacterThatItsResultCanHold)
{
    // A surrogate makes the result UTF-8, the one encoding that can hold it; nothing can hold a value above U+10FFFF.
    const std::u32string surrogate(1, 0xD800), beyond(1, 0x110000);
    const String utf8Surrogate = makeUTF8String("\xED\xA0\x80");
    // Each row holds a format, a value and the expected code points; a null value marks a format
    // without fields. The width ignores a character that gets dropped, so "a" plus the unholdable
    // one gains three spaces under %4s. The precision does count it: %.2s takes that character and
    // the 'a', and only the 'a' is written.
    const std::tuple<String, String, std::u32string> cases[] = {
        {makeUTF8String("1\xED\xA0\x80"
                        "2"),
         nullString, U"1" + surrogate + U"2"},
        {fromCodePoints(U"1" + surrogate + U"2"), nullString, U"1" + surrogate + U"2"},
        {fromCodePoints(U"1" + beyond + U"2"), nullString, U"12"},
        {L"%5s", utf8Surrogate + L"a", U"   " + surrogate + U"a"},
        {L"%-4s|", fromCodePoints(surrogate + U"a"), surrogate + U"a  |"},
        {L"%4s", fromCodePoints(U"a" + beyond), U"   a"},
        {L"%3.2s", fromCodePoints(beyond + U"ab"), U"a"},
        {fromCodePoints(U"%s" + surrogate), L"\u00E9", U"\u00E9" + surrogate},
    };
    for (const auto& [format, value, expected] : cases) {
        const String result = value.isNull() ? formatString(format) : formatString(format, value);
        SCOPED_TRACE(testing::PrintToString(format));
        EXPECT_EQ(codePointsOf(result), expected);
        EXPECT_EQ(result.getLength(), std::ssize(expected));
    }
    EXPECT_EQ(codePointsOf(formatString(L"%3c", char32_t{0xD800})), U"  " + surrogate);
    // A character outside Latin-1 does not force UTF-8: wide input without lone surrogates stays
    // UTF-16.
    EXPECT_EQ(formatString(L"%s\u00E9", L"\U0001F600")->getEncodingId(), utf16EncodingId);
}

TEST(StringFormat, TakesTheWidthAndThenThePrecisionForStars)
{
    EXPECT_EQ(formatString(L"%*.*f", 6, 1, 2.0), L"   2.0");
    // A negative star width means no padding here; it does not turn into left alignment as in
    // printf.
    EXPECT_EQ(formatString(L"%*d", -5, 42), L"42");
    // A character argument can fill a star as well, with its code as the number.
    EXPECT_EQ(formatString(L"%.*s", L'\2', L"abc"), L"ab");
}

// Builds the expected error from the problem, the quoted format and the method name, then compares
// descriptions. A refusal by the right type but from the wrong method therefore fails.
template <class... Arguments>
void expectRefusal(const wchar_t* method, const wchar_t* problem, const wchar_t* format, const Arguments&... arguments)
{
    const String description = support::descriptionOf<CInvalidArgError>([&] { formatString(format, arguments...); });
    EXPECT_EQ(description,
              CInvalidArgError(String(problem) + L" '" + format + L"'", String(L"CStringFormat::") + method)
                  .getDescription());
}

TEST(StringFormat, RefusesBadFields)
{
    const wchar_t* const parser = L"goToNextFormatField";
    // U+0164 has the low byte 0x64, which is 'd', and 4294967297 is 2^32 + 1, which wraps to 1.
    // Both would pass if the parser narrowed them.
    for (const wchar_t* format : {L"%", L"%5", L"%y", L"%I32d", L"%*5d", L"%.*5d", L"%\u0164", L"%4294967297d"})
        expectRefusal(parser, L"invalid format string in", format);
    expectRefusal(parser, L"invalid format string in", L"%d %y", 1);
    expectRefusal(parser, L"too many field flags specified in", L"%------d");
    // Five flags are the most a field may have, even when they repeat; the refused format above
    // has six.
    EXPECT_EQ(formatString(L"%-----d", 1), L"1");
}

TEST(StringFormat, RefusesPushesThatDoNotFit)
{
    const wchar_t* const mismatch = L"argument does not match the field's format specification for";
    expectRefusal(L"doInt", mismatch, L"%s", 1);
    expectRefusal(L"doInt", mismatch, L"%d", 1, 2);
    expectRefusal(L"doDouble", mismatch, L"%d", 1.0);
    expectRefusal(L"doString", mismatch, L"%c", L"a");
    expectRefusal(L"doChar", mismatch, L"%f", 'a');
    expectRefusal(L"doDouble", L"expected integer value (field width) in", L"%*.*f", 1.0);
    // The 1 fills the width, so the text arrives where the precision is expected.
    expectRefusal(L"doString", L"expected integer value (field precision) in", L"%*.*s", 1, L"a");
    // Cut to 32 bits, 0x80000000 would turn negative and 0x100000005 would become 5, so the range
    // check has to come before any narrowing.
    for (const int64_t huge : {int64_t{INT32_MAX}, int64_t{0x80000000}, int64_t{0x100000005}})
        expectRefusal(L"doInt", L"field width or precision is too large in", L"%*d", huge, 1);

    // Too few arguments is an error of state, not of an argument, and shows when the result is
    // taken. In the second call the star uses up the only argument.
    EXPECT_THROW(formatString(L"%d %d", 1), CInvalidObjectStateError);
    EXPECT_THROW(formatString(L"%*d", 1), CInvalidObjectStateError);
}

/// The widest field that the formatter promises to write.
constexpr int32_t largestField = 1'000'000;

TEST(StringFormat, RefusesAWidthOrPrecisionBeyondItsLargest)
{
    const std::wstring beyond = std::to_wstring(largestField + 1);
    // The shapes are a plain width, a precision, a left-aligned width and a zero-padded width with
    // its own precision.
    for (const std::wstring& size : {beyond, L"." + beyond, L"-" + beyond, L"0" + beyond + L".2"})
        for (const wchar_t* conversion : {L"d", L"x", L"f", L"e", L"G", L"c", L"s"})
            expectRefusal(L"goToNextFormatField", L"invalid format string in", (L"%" + size + conversion).c_str());

    const int32_t star = largestField + 1;
    const wchar_t* const tooLarge = L"field width or precision is too large in";
    expectRefusal(L"doInt", tooLarge, L"%*d", star, 1);
    expectRefusal(L"doInt", tooLarge, L"%.*d", star, 1);
    // Star values go through doInt whatever the conversion is, so that name is expected even for
    // %f, %c and %s.
    expectRefusal(L"doInt", tooLarge, L"%*.*f", 1, star, 1.0);
    expectRefusal(L"doInt", tooLarge, L"%-*c", star, 'a');
    expectRefusal(L"doInt", tooLarge, L"%*s", star, L"a");
}

TEST(StringFormat, WritesAFieldOfTheLargestWidthOrPrecision)
{
    constexpr int32_t largest = largestField;
    // The flags stand directly before the number, so passing "." turns the number into a
    // precision.
    const auto field = [](const wchar_t* flags, const wchar_t* conversion) {
        return L"%" + (flags + std::to_wstring(largest)) + conversion;
    };
    // The limit applies to the number in the format and not to the output. Padding -1 gives one
    // character more because of the sign, and %f with the largest precision gives two more, for
    // the 1 and the point.
    const std::tuple<std::wstring, String, int32_t> cases[] = {
        {field(L"", L"d"), formatString(field(L"", L"d").c_str(), -1), largest + 1}, // the sign stands outside
        {field(L".", L"x"), formatString(field(L".", L"x").c_str(), 255), largest},
        {field(L"-", L"f"), formatString(field(L"-", L"f").c_str(), 1.5), largest},
        {field(L".", L"f"), formatString(field(L".", L"f").c_str(), 1.5), largest + 2},
        {field(L"0", L"e"), formatString(field(L"0", L"e").c_str(), 1.5), largest},
        {field(L"", L"c"), formatString(field(L"", L"c").c_str(), U'\u00E9'), largest},
        {field(L"", L"s"), formatString(field(L"", L"s").c_str(), L"ab"), largest},
        {L"%*s", formatString(L"%*s", largest, L"ab"), largest},
    };
    for (const auto& [format, text, length] : cases)
        EXPECT_EQ(text.getLength(), length) << format;
}

} // namespace
} // namespace lumo
