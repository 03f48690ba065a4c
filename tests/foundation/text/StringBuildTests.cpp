/*
 * Checks the strings that joining, replacing, trimming and case mapping build: their characters,
 * length, encoding and terminator. A result keeps the encoding of the string it starts from and
 * becomes UTF-8 if that cannot hold a new character, except that Latin-1 puts '?' instead.
 * Expected texts are given as code points, so they do not depend on an encoding.
 */
#include "tests/foundation/text/EveryEncoding.h"

namespace lumo {
namespace {

void expectBuilt(const String& actual, std::u32string_view expected, uint32_t encodingId)
{
    EXPECT_EQ(actual, fromCodePoints(expected));
    EXPECT_EQ(actual.getLength(), std::ssize(expected));
    EXPECT_EQ(actual->getEncodingId(), encodingId);
    EXPECT_TRUE(actual->isNullTerminated());
}

TEST(StringBuilding, ReplacesARangeThatEndsWithTheStringAtTheLatest)
{
    // A count of -1, or one too large, reaches to the end of the string. An index of -1, or one
    // behind the end, means the end, so {9, 1} appends.
    const std::tuple<int32_t, int32_t, const char32_t*> cases[] = {{1, 1, U"aXYc"},   {1, -1, U"aXY"}, {1, 0, U"aXYbc"},
                                                                   {0, 3, U"XY"},     {1, 9, U"aXY"},  {9, 1, U"abcXY"},
                                                                   {-1, -1, U"abcXY"}};
    inEveryEncoding(U"abc", [&](const String& text) {
        for (const auto& [at, count, expected] : cases)
            expectBuilt(text.replace(at, count, L"XY"), expected, text->getEncodingId());
        expectBuilt(text.prepend("X").append(text), U"Xabcabc", text->getEncodingId());
        // Appending nothing still makes a new string, whereas lowering a text that is already
        // lower case returns the same object.
        EXPECT_NE(text.append(L"").get(), text.get());
    });
}

TEST(StringBuilding, FallsBackToUTF8ForWhatTheEncodingCannotHold)
{
    expectBuilt(makeLatin1String("a") + L"\u20AC", U"a?", latin1EncodingId);
    expectBuilt(String(L"a") + L"\u20AC", U"a\u20AC", utf16EncodingId);
    expectBuilt(String("a") + L"\u20AC", U"a\u20AC", utf8EncodingId);
    // The first unfit character comes after 'a' has been taken over, and still the whole result
    // must be UTF-8.
    expectBuilt(String("a-b-").replaceAll(L"-", L"\u0416"), U"a\u0416b\u0416", utf8EncodingId);

    // A lone surrogate cannot be written in UTF-16 but has a three-byte form in UTF-8, so
    // inserting it changes the encoding of the result.
    const std::u32string surrogate(1, 0xD800);
    const String wide = L"\u00E9\u20ACb";
    expectBuilt(wide.replace(wide->getPosition(2), 0, fromCodePoints(surrogate)), U"\u00E9\u20AC" + surrogate + U"b",
                utf8EncodingId);
}

TEST(StringBuilding, NeverWritesACodePageByteThatReadsAsAnotherCharacter)
{
    // Where the code page has no exact byte for a character, a similar one is not good enough: the
    // result has to change to UTF-8 to compare equal.
    for (char32_t codePoint = 0x80; codePoint <= 0xFF; ++codePoint) {
        const String character = fromCodePoints({&codePoint, 1});
        EXPECT_EQ(String("") + character, character);
        EXPECT_EQ(String(String("-")->replaceAll('-', codePoint)), character);
    }
}

TEST(StringBuilding, DropsWhatEvenUTF8CannotHold)
{
    // 0x110000 fits neither the first encoding nor UTF-8, so it vanishes while its neighbours
    // stay, and the result is UTF-8 all the same.
    const uint32_t beyondUnicode[] = {'x', 0x110000, 0};
    for (const String& text : {String(L"ab"), String("ab"), makeUTF8String("ab")}) {
        expectBuilt(text + String(beyondUnicode), U"abx", utf8EncodingId);
        expectBuilt(text->replaceAll('a', 0x110000), U"b", utf8EncodingId);
    }
}

TEST(StringBuilding, RefusesAResultTooLongForItsLength)
{
    // 0x10000 matches of 0x10000 bytes each make 2^32 bytes, which would wrap to 0 in 32 bits. The
    // size must be refused before memory is taken for it.
    const String text = makeUTF8String(std::string(0x10000, 'a'));
    EXPECT_THROW(text->replaceAll(L"a", text), std::bad_alloc);
}

TEST(StringBuilding, GoesOnInTheSameEncodingAfterTrimmingToNothing)
{
    // Trimming away everything leaves an empty string, not a null one, and it still knows that it
    // was UTF-16.
    const String nothing = String(L"  ").trim(' ');
    EXPECT_FALSE(nothing.isNull());
    expectBuilt(nothing + L"\u20AC", U"\u20AC", utf16EncodingId);
}

TEST(CaseMapping, KeepsTheEncodingAndAnUnchangedString)
{
    // The mappings of the second pair change the length in UTF-8.
    for (const auto& [mixed, lower, upper] :
         {std::tuple{U"aB\u00C9-", U"ab\u00E9-", U"AB\u00C9-"},
          {U"\u212A\u0131\U00010428", U"k\u0131\U00010428", U"\u212AI\U00010400"}}) {
        inEveryEncoding(mixed, [&](const String& text) {
            const String lowered = text.toLower();
            expectBuilt(lowered, lower, text->getEncodingId());
            expectBuilt(text->toUpper(), upper, text->getEncodingId());
            EXPECT_EQ(lowered.toLower().get(), lowered.get());
        });
    }
    EXPECT_TRUE(String(nullString)->toUpper()->isNull());
}

TEST(CaseMapping, LosesNoCodePageCharacter)
{
    // The capital of 0xFF is 0x178, which Latin-1 lacks.
    EXPECT_EQ(String(makeLatin1String("\xFF")->toUpper()), L"?");
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // The leading 'a' makes sure that something changes. The second character must then come
        // through as it does in UTF-16, even if its capital is not in the code page.
        const char bytes[] = {'a', static_cast<char>(byte), 0};
        const String upper = String(bytes)->toUpper();
        EXPECT_EQ(upper->getCharAt(0), 'A');
        EXPECT_EQ(upper.getLength(), 2);
        EXPECT_TRUE(toWCharString(upper)->toUpper()->equals(toWCharString(bytes)->toUpper())) << byte;
    }
}

} // namespace
} // namespace lumo
