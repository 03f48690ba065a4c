/*
 * Checks text values from construction through conversion, positions, slicing, cursors and
 * comparison. A dot call goes to the String handle, an arrow call to the IString it holds, which
 * knows its encoding and its bytes. Many tests pass a lambda to inEveryEncoding, so one set of
 * expected code points is held against differently encoded copies of the same text. Positions pair
 * a character index with a byte offset, and the cursor tests use those from getPosition as their
 * reference. Expected values count characters, unless a test asks for the byte length.
 */
#include "foundation/errors/ObjectErrors.h"
#include "tests/foundation/text/EveryEncoding.h"
#include "tests/support/Probe.h"

namespace lumo {
namespace {

TEST(String, IsEmptyByDefaultAndNullForANullPointer)
{
    // Empty and null are separate states: a default String is empty UTF-8 text but not null, and
    // so is text built from a null view or a count of 0. A null pointer with a nonzero count gives
    // the null string in the table below, yet makeWCharStringFromUTF8 gives a non-null result.
    EXPECT_TRUE(String().isEmpty());
    EXPECT_FALSE(String().isNull());
    EXPECT_TRUE(String()->isEncoding(utf8EncodingId));
    EXPECT_FALSE(makeWCharString(L"abc", 0).isNull());
    EXPECT_FALSE(makeWCharString(std::wstring_view{}).isNull());
    EXPECT_FALSE(makeUTF8String(std::string_view{}).isNull());
    EXPECT_FALSE(makeWCharStringFromUTF8(nullptr, 3).isNull());

    // Each row holds a null source, the shared null object it must become and that object's
    // encoding. The static_cast picks the constructor, so the pointer type decides the encoding.
    // Converting a null string moves it to the target's null object, but UTF-16 null passes
    // through toWCharString unchanged because it is already wide enough.
    const std::tuple<String, P<IString>, uint32_t> cases[] = {
        {nullString, getUTF8NullString(), utf8EncodingId},
        {P<IString>{}, getUTF8NullString(), utf8EncodingId},
        {static_cast<const IString*>(nullptr), getUTF8NullString(), utf8EncodingId},
        {static_cast<const wchar_t*>(nullptr), getWCharNullString(), utf16EncodingId},
        {static_cast<const char*>(nullptr), getCPNullString(), cpEncodingId},
        {static_cast<const uint32_t*>(nullptr), getUTF32NullString(), utf32EncodingId},
        {makeUTF8String(nullptr, 5), getUTF8NullString(), utf8EncodingId},
        {makeUTF16String(nullptr, 5), getUTF16NullString(), utf16EncodingId},
        {makeLatin1String(nullptr, 5), getLatin1NullString(), latin1EncodingId},
        {toWCharString(nullString), getWCharNullString(), utf16EncodingId},
        {toWCharString(getUTF16NullString()), getUTF16NullString(), utf16EncodingId},
        {toCPString(nullString), getCPNullString(), cpEncodingId},
        {toLatin1String(nullString), getLatin1NullString(), latin1EncodingId},
        {toUTF8String(getCPNullString()), getUTF8NullString(), utf8EncodingId},
    };
    for (const auto& [text, shared, encodingId] : cases) {
        // Identity is compared, not content: a null string is one shared object per encoding.
        EXPECT_EQ(text.get(), shared.get());
        EXPECT_EQ(text->getEncodingId(), encodingId);
        EXPECT_TRUE(text.isNull() && text.isEmpty() && text->isNullTerminated());
        // A null string still has readable, terminated data, so callers may scan it without a null
        // check.
        EXPECT_EQ(text->getEncoding()->getTerminatedLength(text->getData()), 0);
        EXPECT_EQ(text + L"a", L"a");
    }
}

TEST(String, CopiesBuffersAndBorrowsOnlyWhenAsked)
{
    wchar_t wide[] = L"a\U0001F600";
    char narrow[] = "abc";
    const String copies[] = {wide, narrow}, borrowed = borrowWCharString(wide, 3);
    // The write comes after construction on purpose: the copies must still start with 'a', while
    // the borrowed string must show the 'x'. A borrowed buffer therefore has to outlive its
    // string.
    wide[0] = narrow[0] = 'x';
    EXPECT_EQ(copies[0], L"a\U0001F600");
    EXPECT_EQ(copies[0].getLength(), 2);
    EXPECT_EQ(copies[1], L"abc");
    EXPECT_EQ(borrowed->getCharAt(0), 'x');
    EXPECT_EQ(borrowed.getLength(), 3);
    EXPECT_FALSE(borrowed->isNullTerminated());

    const auto literal = [] { return L"abc"_s; };
    // Both calls evaluate the same literal, so equal data pointers show that the _s suffix refers
    // to the literal's own storage and does not copy it.
    EXPECT_EQ(literal()->getData(), literal()->getData());
    EXPECT_TRUE(literal()->isNullTerminated());
    EXPECT_TRUE("abc"_s->isEncoding(cpEncodingId));

    // The string takes over this new[] buffer, so the test must not delete it. WideText gives back
    // the same pointer because the text is already wide and terminated.
    auto* buffer = new wchar_t[]{L'o', L'k', 0};
    const String adopted = adoptWCharString(buffer);
    EXPECT_EQ(WideText(adopted).c_str(), buffer);
    EXPECT_EQ(adoptCPString(new char[]{'o', 'k', 0}), adopted);
}

TEST(String, StaysValidWhenMovedFrom)
{
    String text = L"abc";
    const String other = std::move(text);
    // A moved-from String keeps a non-null object, so arrow calls on it remain valid.
    EXPECT_NE(text.get(), nullptr);
    EXPECT_EQ(other, L"abc");
}

TEST(String, ConcatenatesNarrowTextAsLatin1)
{
    // The parentheses put a narrow literal on the left of a String, and the next operand puts one
    // on the right. Byte 0x80 becomes U+0080 and 0xE9 becomes U+00E9.
    String text = L"<" + ("\x80" + String(L"b")) + "\xE9" + String(L"c");
    // Appending a string to itself must read the old content in full before it is replaced.
    text += text;
    // The literals are split because a hex escape runs on through hex digits: \x80b would be read
    // as one escape.
    EXPECT_EQ(text, L"<\x80"
                    L"b\u00E9c<\x80"
                    L"b\u00E9c");
}

TEST(StringConversion, TranscodesOnlyWhenItMust)
{
    // These four characters take 1, 2, 3 and 4 bytes in UTF-8, and the last one takes two wide
    // units.
    const String wide = L"a\u00E9\u20AC\U0001F600";
    // Text that is already wide comes back as the same object.
    EXPECT_EQ(toWCharString(wide).get(), wide.get());
    EXPECT_EQ(UTF8Text(wide).view(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Latin-1 writes one '?' for each character it lacks, whereas the code-page conversion below
    // drops such characters, leaving two bytes.
    EXPECT_EQ(bytesOf(toLatin1String(wide)), "a\xE9??");
    EXPECT_EQ(bytesOf(toCPString(wide)), "a\xE9");
    EXPECT_EQ(toCPString(wide).getLength(), 2);
    EXPECT_STREQ(WideText(toUTF8String(wide)).c_str(), L"a\u00E9\u20AC\U0001F600");
    // The end index is exclusive, so 1 to 3 takes two characters. A slice is not terminated, and
    // WideText has to supply the terminator.
    EXPECT_STREQ(WideText(wide.substring(1, 3)).c_str(), L"\u00E9\u20AC");

    // What survives depends on the target: UTF-32 keeps all three values, UTF-8 keeps the
    // surrogate but not 0x110000, and wide text keeps only the 'a'.
    const uint32_t odd[] = {0xD800, 0x110000, 'a', 0};
    EXPECT_EQ(String(odd).getLength(), 3);
    EXPECT_EQ(toUTF8String(odd).getLength(), 2);
    EXPECT_EQ(WideText(odd).view(), L"a");
}

TEST(StringConversion, NeverWritesACodePageByteThatReadsAsAnotherCharacter)
{
    for (wchar_t codePoint = 0x80; codePoint <= 0xFF; ++codePoint) {
        const wchar_t text[] = {'a', codePoint, 'b', 0};
        const String converted = toCPString(text);
        // There are two acceptable outcomes: the character survives and reads back as itself, or
        // it is dropped and "ab" remains. A byte that stands for some other character would make
        // the length 3 and fail the comparison.
        const String kept = converted.getLength() == 3 ? String(text) : String(L"ab");
        EXPECT_EQ(converted, kept) << int{codePoint};
        EXPECT_EQ(converted->getByteLength(), kept.getLength());
    }
}

TEST(StringConversion, PassesOverInvalidBytesAndHalfUnits)
{
    const String damaged = makeUTF8String("ab\xFF"
                                          "c");
    // The invalid byte stays in storage but is not a character: 4 bytes, 3 characters. Comparing,
    // copying and searching pass over it, so "bc" is found across the gap.
    EXPECT_EQ(damaged->getByteLength(), 4);
    EXPECT_EQ(damaged.getLength(), 3);
    EXPECT_EQ(damaged, L"abc");
    EXPECT_EQ(bytesOf(String() + damaged), "abc");
    EXPECT_EQ(damaged.replaceAll(L"bc", L"x"), L"ax");
    // The count covers four bytes, but 0xFF is dropped and the view ends at the embedded zero.
    EXPECT_EQ(WideText(makeWCharStringFromUTF8("a\xFF\0b", 4)).view(), L"a");

    // Three bytes make one complete UTF-16 unit, 0x0041, and half of another. The half must not be
    // joined to text appended later.
    const uint8_t odd[] = {0x41, 0x00, 0x42};
    EXPECT_EQ(WideText(makeWCharStringFromUTF16(odd, 3)).view(), L"A");
    EXPECT_EQ(makeUTF16String(odd, 3) + L"b", L"Ab");
    // At two bytes a unit, this count needs 2^31 bytes, one more than an int32_t can hold. The
    // call must throw and not work with a wrapped size.
    EXPECT_THROW(makeWCharString(L"", 0x40000000), std::bad_alloc);
}

TEST(StringPositions, CountCharactersAndBytes)
{
    // The characters start at bytes 0, 1 and 3, and the text ends at byte 6. Index 3 is thus the
    // end, {3, 6}; an index past it keeps its number with offset -1, and a negative one gives
    // endMarker. Moving back from endMarker reaches the last character. In four-byte units, index
    // 0x40000000 would be byte 2^32, which wraps to 0 in 32 bits.
    const String text = toUTF8String(L"a\u00E9\u20AC");
    const std::pair<StringPosition, StringPosition> cases[] = {
        {text->getPosition(-1), endMarker},
        {text->getPosition(2), {2, 3}},
        {text->getPosition(3), {3, 6}},
        {text->getPosition(4), {4, -1}},
        {text->movePosition({2, 3}, -1), {1, 1}},
        {text->movePosition({1, 1}, 2), {3, 6}},
        {text->movePosition({1, 1}, 3), {4, -1}},
        {text->movePosition({4, -1}, 1), {5, -1}},
        {text->movePosition(endMarker, -1), {2, 3}},
        {fromCodePoints(U"a")->getPosition(0x40000000), {0x40000000, -1}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(StringPositions, WalkBothWaysAndStopAtTheEnds)
{
    for (const std::u32string codePoints : {U"ab", U"a\u20AC\U0001F600"}) {
        inEveryEncoding(codePoints, [&](const String& text) {
            StringPosition position;
            // Stepping back at the start gives 0 and must leave the position alone, since the loop
            // below starts from it.
            EXPECT_EQ(text->prevChar(position), 0u);
            for (const char32_t expected : codePoints) {
                EXPECT_EQ(text->getCharAt(position), expected);
                EXPECT_EQ(text->getCharAtChecked(position.charIndex), expected);
                // nextChar returns the character at the position and then advances, so the reads
                // at the same position have to come first.
                EXPECT_EQ(text->nextChar(position), expected);
            }
            EXPECT_EQ(text->nextChar(position), 0u);
            EXPECT_EQ(position, text->getPosition(text.getLength()));
            for (const int32_t outside : {-1, text.getLength(), 9})
                EXPECT_EQ(text->getCharAt(outside) + text->getCharAtChecked(outside), 0u);

            // Encodings that cannot be read backwards refuse with an error, so the backward walk
            // ends here for them.
            if (!text->isReversible()) {
                EXPECT_THROW(text->prevChar(position), CMethodNotImplementedError);
                return;
            }
            for (int32_t index = text.getLength() - 1; index >= 0; --index) {
                // prevChar moves first and then reads: afterwards the position is that of the
                // character returned.
                EXPECT_EQ(text->prevChar(position), codePoints[index]);
                EXPECT_EQ(position, text->getPosition(index));
            }
        });
    }
}

TEST(Substring, SharesTheBytesAndTreatsAnIndexPastTheEndAsTheEnd)
{
    inEveryEncoding(U"abc", [](const String& text) {
        const String whole = text.substring(0);
        EXPECT_EQ(whole->getData(), text->getData());
        // Even a slice of the whole text does not count as terminated, because a slice promises
        // nothing about the bytes after its end.
        EXPECT_FALSE(whole->isNullTerminated());
        EXPECT_TRUE(whole->toNullTerminated()->isNullTerminated());
        EXPECT_EQ(whole->toNullTerminated()->getEncodingId(), text->getEncodingId());

        EXPECT_EQ(text.substring(1, 2), L"b");
        EXPECT_EQ(text.substring(1, 9), L"bc");
        EXPECT_EQ(text.substring(1, 9).getLength(), 2);
        // A start past the end, like an end before the start, gives an empty slice and no error.
        EXPECT_EQ(text.substring(text->getPosition(7), 9), L"");
        EXPECT_EQ(text.substring(2, 1).getLength(), 0);
    });
}

TEST(Substring, OfASubstringHoldsTheRoot)
{
    // A chain of this many slices would overflow the stack when it is released.
    String slice = String(L"abc").substring(1);
    for (int i = 0; i < 100'000; ++i)
        slice = slice.substring(0);
    EXPECT_EQ(slice, L"bc");
}

TEST(CharCursor, YieldsAfterASeekWhatAFreshCursorWould)
{
    using enum CharCursor::Direction;
    // The wider characters sit at indexes 15 to 17, so walks of 16 and 17 steps stop among them,
    // and 99 steps run off the end of the 39 characters.
    const std::u32string codePoints = U"abcdefghijklmno\u00E9\u20AC\U0001F600pqrstuvwxyz0123456789";
    const auto length = static_cast<int32_t>(codePoints.size());
    inEveryEncoding(codePoints, [&](const String& text) {
        for (const auto direction : {forward, backward}) {
            for (int32_t walked : {0, 3, 16, 17, 99}) {
                for (int32_t target = 0; target <= length; ++target) {
                    CharCursor cursor{text, direction == forward ? 0 : -1, direction};
                    for (int32_t i = 0; i < walked; ++i)
                        cursor.step();
                    // The seek must work from any state, even after the cursor has run out. A
                    // forward cursor then yields the target itself, a backward one the character
                    // before it.
                    cursor.seek(text->getPosition(target));

                    const int32_t stride = direction == forward ? 1 : -1;
                    for (int32_t i = direction == forward ? target : target - 1; i >= 0 && i < length; i += stride) {
                        ASSERT_TRUE(cursor.step());
                        ASSERT_EQ(cursor.getCodePoint(), codePoints[i]);
                        ASSERT_EQ(cursor.getPosition(), text->getPosition(i));
                    }
                    ASSERT_FALSE(cursor.step());
                    ASSERT_EQ(cursor.getPosition(), endMarker);
                }
            }
        }
    });
    // Index 2 lies after the emoji, which counts once: three characters follow it and two precede
    // it.
    EXPECT_EQ(CharCursor(L"a\U0001F600bcd", 2).getCount(), 3);
    EXPECT_EQ(CharCursor(L"a\U0001F600bcd", 2, backward).getCount(), 2);
}

TEST(StringComparison, OrdersByCodePoint)
{
    const struct {
        const char32_t* text;
        const wchar_t* other;
        // from skips characters of text only, not of other, and count limits the comparison, with
        // -1 for no limit. A from of -1 or past the end leaves text empty. exact and folded are
        // the expected signs with and without regard to case.
        int32_t from, count, exact, folded;
    } cases[] = {
        {U"ab", L"abc", 0, -1, -1, -1},
        {U"abc", L"ab", 0, -1, 1, 1},
        {U"abc", L"abc", 0, -1, 0, 0},
        {U"a", L"b", 0, 0, 0, 0},
        {U"abx", L"aby", 0, 2, 0, 0},
        {U"ab", L"ab", 0, 5, 0, 0},
        {U"ab", L"abc", 0, 3, -1, -1},
        {U"Z", L"a", 0, -1, -1, 1},
        {U"\u00E9", L"\u00C9", 0, -1, 1, 0},
        {U"xabc", L"abc", 1, -1, 0, 0},
        {U"a", L"", -1, -1, 0, 0},
        {U"a", L"a", -1, -1, -1, -1},
        {U"a", L"", 9, -1, 0, 0},
        {U"\U00010400", L"\U00010428", 0, -1, -1, 0},
        {U"\uFFFD", L"\U00010000", 0, -1, -1, -1},
    };
    // The last row tells code points from UTF-16 units: U+FFFD is below U+10000, but as units
    // 0xFFFD is above 0xD800. The row before it needs case folding beyond U+FFFF.
    for (const auto& c : cases) {
        inEveryEncoding(c.text, [&](const String& text) {
            EXPECT_EQ(text->compare(c.other, c.from, c.count), c.exact);
            EXPECT_EQ(text->compareIgnoreCase(c.other, c.from, c.count), c.folded);
            EXPECT_EQ(text->equals(String(c.other), c.from, c.count), c.exact == 0);
            EXPECT_EQ(text->equalsIgnoreCase(String(c.other), c.from, c.count), c.folded == 0);
        });
    }
}

TEST(StringComparison, HashesAndSortsAlikeInEveryEncoding)
{
    // The hash works on characters and not on bytes: U+00E9 gives 233 however many bytes hold it.
    for (const auto& [codePoints, hash] : {std::pair{U"", 0}, {U"a", 97}, {U"abc", 6959}, {U"\u00E9", 233}})
        inEveryEncoding(codePoints, [&](const String& text) { EXPECT_EQ(text->hashCode(), hash); });
    // Growing the text to 29 characters checks that the hash never turns negative.
    for (std::u32string text = U"z"; text.size() < 30; text += U'z')
        EXPECT_GE(fromCodePoints(text)->hashCode(), 0);

    inEveryEncoding(U"b", [](const String& text) {
        EXPECT_EQ(text->compareTo(String(L"b").get()), 0);
        EXPECT_EQ(text->compareTo(String(L"c").get()), -1);
        // Comparing with an object of another kind must not report equality, and null sorts before
        // any text.
        EXPECT_NE(text->compareTo(makeObject<support::Probe>().get()), 0);
        EXPECT_EQ(text->compareTo(nullptr), 1);

        EXPECT_LT(text->collate(L"c"), 0);
        EXPECT_GT(text->collate("a"), 0);
        EXPECT_NE(text->collate(String(L"B")), 0);
        EXPECT_EQ(text->collateIgnoreCase(L"B"), 0);
        EXPECT_LT(text->collateIgnoreCase("C"), 0);
    });
    // Concatenation differs: there the same byte becomes U+0080.
    EXPECT_EQ(String("\x80")->collate("\x80"), 0) << "narrow text is code-page text here";
}

} // namespace
} // namespace lumo
