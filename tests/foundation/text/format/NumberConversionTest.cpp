/*
 * Checks conversion between numbers and text in both directions. Whole-text parsers must use up
 * their input or throw CParseError, while the prefix forms stop at the first character that does
 * not fit and report how many they used. The last tests cover independence from the C locale and a
 * converter whose digits come from the caller.
 */
#include "foundation/text/format/NumberConversion.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/format/CNumericBaseConverter.h"
#include "tests/foundation/text/EveryEncoding.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"

#include <clocale>
#include <cmath>

namespace lumo {
namespace {

using support::descriptionOf;

TEST(Numbers, AreWrittenPlainlyAndDoublesWithSixDigits)
{
    EXPECT_EQ(intToString(INT32_MIN), L"-2147483648");
    EXPECT_EQ(int64ToString(INT64_MAX), L"9223372036854775807");
    for (const auto& [value, text] :
         {std::pair{0.5, L"0.5"}, {3.14159265, L"3.14159"}, {100000, L"100000"}, {1000000, L"1e+06"}})
        EXPECT_EQ(doubleToString(value), text);
}

TEST(Numbers, IntegersParseUpToTheUnsignedWidth)
{
    EXPECT_EQ(parseInt32(L"-12"), -12);
    EXPECT_EQ(parseInt32(L"-2147483648"), INT32_MIN);
    // Signed parsing accepts magnitudes up to the unsigned maximum and keeps the bits, so 2^32 - 1
    // reads as -1.
    EXPECT_EQ(parseInt32(L"4294967295"), -1);
    EXPECT_EQ(parseUInt32(L"000000000000fF", 16), 255u);
    // Base 11 has the digits 0 to 9 and a: 1 * 11 + 10 = 21. In base 100, z is still 35, so zz is
    // 35 * 100 + 35.
    EXPECT_EQ(parseUInt32(L"1a", 11), 21u);
    EXPECT_EQ(parseUInt32(L"zz", 100), 3535u);
    EXPECT_EQ(parseInt64(L"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(parseUInt64(L"18446744073709551615"), UINT64_MAX);
}

TEST(Numbers, AnythingElseIsNoInteger)
{
    for (const wchar_t* text : {L"", L"-", L"+-1", L" 1", L"1 ", L"1a", L"0x10", L"4294967296", L"-42949672950"})
        EXPECT_EQ(descriptionOf<CParseError>([&] { parseInt32(text); }), L"Error parsing integer.") << text;
    EXPECT_THROW(parseUInt32(L"+1"), CParseError);
    EXPECT_THROW(parseUInt32(L"0", 0), CParseError);
    EXPECT_THROW(parseUInt32(L"0", -1), CParseError);
    // Stopping early is no way out of an overflow: these nine hex digits are 2^32, so the prefix
    // form throws as well.
    EXPECT_THROW(parseUInt32Prefix(L"100000000 ", nullptr, 16), CParseError);
    EXPECT_THROW(parseInt64(L"18446744073709551616"), CParseError);
}

TEST(Numbers, PrefixFormsCountWhatTheyUsed)
{
    int32_t consumed = 0;
    EXPECT_EQ(parseInt32Prefix(L"+12 ", &consumed), 12);
    EXPECT_EQ(consumed, 3);
    // No 0x prefix is recognised: the zero is read and parsing stops at the x.
    EXPECT_EQ(parseUInt64Prefix(L"0x10", &consumed, 16), 0u);
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(parseInt64Prefix(L"-78", nullptr, 8), -7);
    EXPECT_EQ(parseDoublePrefix(L"-1.5e+x", &consumed), -1.5);
    // The count includes the unfinished exponent "e+", although it adds nothing to the value.
    EXPECT_EQ(consumed, 6);
    // The prefix form skips a leading newline that parseDouble refuses.
    EXPECT_EQ(parseDoublePrefix(L"\n2", nullptr), 2);
}

TEST(Numbers, PrefixFormsStopAtACharacterThatUTF16CannotHold)
{
    const std::u32string surrogate(1, 0xD800), beyond(1, 0x110000);
    // The middle character must end the number. If it were merely dropped, 1 and 2 would join and
    // read as 12.
    for (const String& text : {makeUTF8String("1\xED\xA0\x80"
                                              "2"),
                               fromCodePoints(U"1" + surrogate + U"2"), fromCodePoints(U"1" + beyond + U"2")}) {
        int32_t consumed = 0;
        EXPECT_EQ(parseInt32Prefix(text, &consumed), 1);
        EXPECT_EQ(consumed, 1);
        EXPECT_EQ(parseDoublePrefix(text, &consumed), 1);
        EXPECT_EQ(consumed, 1);
        EXPECT_THROW(parseUInt64(text), CParseError);
        EXPECT_THROW(parseDouble(text), CParseError);
    }
}

TEST(Numbers, DoublesParseInEverySpelling)
{
    // D works as an exponent letter and an exponent without digits is ignored. Too small a value
    // becomes 0, too large a one infinity, and an exponent too long for any integer type must
    // still end in infinity.
    const std::pair<const wchar_t*, double> cases[] = {{L"1.5", 1.5},       {L"-2e3", -2000},
                                                       {L"+1.", 1},         {L".5", 0.5},
                                                       {L"3D2", 300},       {L"1e", 1},
                                                       {L"1.e-2", 0.01},    {L"0.1", 0.1},
                                                       {L"1e+006", 1e6},    {L"1e-999", 0},
                                                       {L"0e999", 0},       {L"-1e999", -INFINITY},
                                                       {L"5e-324", 5e-324}, {L"0.001e99999999999999999999", INFINITY}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseDouble(text), value) << text;
    for (const wchar_t* text : {L"", L" 1.5", L"\t1", L"\n1", L"abc", L".", L"-", L"e5", L"1.5x", L"1,5", L"inf"})
        EXPECT_EQ(descriptionOf<CParseError>([&] { parseDouble(text); }), L"Error parsing floating point value.")
            << text;
}

TEST(Numbers, IgnoreTheHostsLocale)
{
    // The locale must really change, or the checks below would prove nothing. It is shared by the
    // whole process, so the last line restores it for later tests.
    ASSERT_NE(std::setlocale(LC_ALL, "German"), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(doubleToString(1.5), L"1.5");
    EXPECT_EQ(parseDoublePrefix(L"1.5,5", nullptr), 1.5);
    std::setlocale(LC_ALL, "C");
}

TEST(NumericBaseConverter, UsesTheCallersAlphabet)
{
    const CNumericBaseConverter converter{"XYZ"};
    EXPECT_EQ(converter.toString(0), L"0");
    // 11 is 102 in base 3, and X, Y and Z stand for 0, 1 and 2.
    EXPECT_EQ(converter.toString(11), L"YXZ");
    EXPECT_EQ(CNumericBaseConverter("0123456789abcdef").toString(UINT64_MAX), L"ffffffffffffffff");
    EXPECT_EQ(converter.digitValue('Z'), 2);
    EXPECT_TRUE(descriptionOf<CInvalidArgError>([&] {
                    converter.digitValue('z');
                })->endsWith(L"Character 'z' unsupported or not value of base '3'"));
    // An alphabet of one character gives no usable base.
    EXPECT_THROW(CNumericBaseConverter{"0"}, CInvalidArgError);
}

} // namespace
} // namespace lumo
