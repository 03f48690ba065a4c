// Random texts full of bytes that do not decode, read at places that may not belong to them. Nothing may read outside
// a buffer, and every string that an operation builds must count the characters that its bytes hold.

#include "foundation/text/UnicodeTable.h"
#include "tests/foundation/text/EveryEncoding.h"

#include <random>

namespace lumo {
namespace {

// The generator starts from a fixed seed and all methods draw from it, so a failing round can be
// repeated. Adding, dropping or reordering a draw changes the texts of the rounds after it.
class DamagedText {
public:
    String next()
    {
        // Lone and paired surrogates, leads and continuations, and letters of both cases.
        static constexpr uint8_t likely[] = {0,    'a',  'b',  'A',  'B',  ',',  0x80, 0xBF, 0xC3, 0xA9, 0xE2, 0x82,
                                             0xAC, 0xF0, 0x9F, 0x98, 0xD8, 0xDC, 0x3D, 0xFF, 0xC9, 0xE9, 0x11};
        // Sizes run from 0 to 23, so empty texts and cut-off UTF-16 and UTF-32 units occur.
        std::vector<uint8_t> bytes(random() % 24);
        // About two bytes in three come from the list, which makes almost valid sequences
        // frequent; the rest can have any value.
        for (uint8_t& byte : bytes)
            byte = random() % 3 ? likely[random() % std::size(likely)] : static_cast<uint8_t>(random());
        const auto length = static_cast<int32_t>(bytes.size());
        const auto* narrow = reinterpret_cast<const char*>(bytes.data());

        // The same bytes are read in five encodings. UTF-32 takes a count of units, so 23 bytes
        // give 5 units and the last 3 bytes are left out.
        const String texts[] = {makeUTF8String(bytes.data(), length), makeUTF16String(bytes.data(), length),
                                makeUTF32String(reinterpret_cast<const uint32_t*>(bytes.data()), length / 4),
                                makeLatin1String(narrow, length), makeCPString(narrow, length)};
        const String& text = texts[random() % std::size(texts)];
        // About a third of the non-empty texts go on to be cut. An empty one returns here because
        // below() cannot take a limit of zero.
        if (random() % 3 || text.isEmpty())
            return text;
        // The second number can be one more than the length, so a piece may ask for more
        // characters than are left.
        return text.substring(below(text.getLength()), below(text.getLength() + 2));
    }

    /// An index, the end marker or a position of the text.
    StringPlace placeIn(const String& text)
    {
        // Gives -1 up to one past the end: for five characters, below(8) - 1 lies between -1 and
        // 6.
        const int32_t index = below(text.getLength() + 3) - 1;
        return random() % 2 ? StringPlace{index} : StringPlace{text->getPosition(index)};
    }

    /// Any pair of numbers.
    StringPosition strayPosition(const String& text)
    {
        // The two numbers are drawn independently, so the byte offset may fall inside a character,
        // before the data or behind it, and need not fit the character index.
        return {below(text.getLength() + 3) - 1, below(text->getByteLength() + 6) - 3};
    }

    // The limit must be above zero, since it is the divisor of a remainder.
    int32_t below(int32_t limit) { return static_cast<int32_t>(random() % static_cast<uint32_t>(limit)); }
    // Three times in four this is a character of the text, so that replacements find something;
    // otherwise it is any 32-bit number, mostly far beyond Unicode.
    uint32_t codePoint(const String& text) { return random() % 4 ? text->getCharAt(0) : random(); }

private:
    std::mt19937 random{20261229};
};

// Compares the length that the string reports with a fresh count over its bytes. An ASSERT leaves
// only this function, so callers that must stop as well wrap the call in ASSERT_NO_FATAL_FAILURE.
void expectCounted(const String& built)
{
    const ICharEncoding& encoding = *built->getEncoding();
    ASSERT_EQ(built->getLength(), encoding.countChars(built->getData(), built->getByteLength(), 0));
    // A zero character is as long as one code unit, so the terminator must lie at a multiple of 1,
    // 2 or 4 bytes. The full byte length is not compared, because a zero inside the text ends the
    // count early.
    if (built->isNullTerminated()) {
        ASSERT_EQ(encoding.getTerminatedLength(built->getData()) % encoding.getEncodedLength(0), 0);
    }
}

/// Places that do not belong to the text give unspecified answers, but no harm.
void readAtAStrayPlace(const String& text, const String& other, DamagedText& damaged)
{
    const StringPosition stray = damaged.strayPosition(text);
    // The walking calls change their position, so they get a copy that is set back to the stray
    // place each time.
    StringPosition walked = stray;
    text->nextChar(walked);
    // The code page encoding cannot be read backwards, so such texts skip this step.
    if (text->isReversible())
        text->prevChar(walked = stray);
    text->getCharAt(stray);
    text->movePosition(stray, damaged.below(7) - 3);
    text->compare(other, stray, damaged.below(4) - 1);
    text->find(other, stray);
    text->findLast(other, stray);
    text->findLastAnyCharIgnoreCase(other, stray);
    text->substring(stray, stray);
    text->nextToken(walked = stray, other);
}

// Checks only what is found: a hit must match at its place when compared again, while a miss is
// accepted without question.
void expectFoundWhatMatches(const String& text, const String& other, StringPlace place)
{
    if (const StringPosition found = text->find(other, place); !found.isEndMarker()) {
        ASSERT_TRUE(text->startsWith(other, found));
    }
    if (const StringPosition found = text->findLastIgnoreCase(other, place); !found.isEndMarker()) {
        ASSERT_TRUE(text->startsWithIgnoreCase(other, found));
    }
    // On a hit, match is the index of the character in other that was found, so both sides can be
    // read back and compared.
    int32_t match = -1;
    if (const StringPosition found = text->findAnyChar(other, place, &match); !found.isEndMarker()) {
        ASSERT_EQ(text->getCharAt(found), other->getCharAt(match));
    }
    if (const StringPosition found = text->findLastAnyCharIgnoreCase(other, place, &match); !found.isEndMarker()) {
        ASSERT_EQ(UnicodeTable::toLower(text->getCharAt(found)), UnicodeTable::toLower(other->getCharAt(match)));
    }
}

void expectBuiltStringsCounted(const String& text, const String& other, uint32_t codePoint, StringPlace place,
                               DamagedText& damaged)
{
    // The list owns the built strings until the loop ends. Each one must be counted correctly
    // whether the operation kept the encoding or changed it.
    for (const String& built : std::initializer_list<String>{
             text->append(other), text->prepend(other), text->replace(place, damaged.below(5) - 1, other),
             text->replaceAll(other, text), text->replaceAllIgnoreCase(codePoint, codePoint + 1),
             text->replaceAnyChar(other, codePoint), text->toLower(), text->toUpper(), toWCharString(text),
             toUTF8String(text), toLatin1String(text), toCPString(text)})
        ASSERT_NO_FATAL_FAILURE(expectCounted(built));

    // Tokens are taken from the start of the text, which is named either by a default position or
    // by getPosition(0). A null token ends the loop.
    for (StringPosition position = place.position.isEndMarker() ? StringPosition{} : text->getPosition(0);
         P<IString> token = text->nextTokenAnyChar(position, other);)
        ASSERT_NO_FATAL_FAILURE(expectCounted(token));
    expectCounted(text->trim(other));
}

TEST(DamagedText, IsReadSafelyAndBuildsCountedStrings)
{
    DamagedText damaged;
    // The trace puts the round number into a failure message; the fixed seed makes that number
    // enough to find the texts again.
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const String text = damaged.next();
        const String other = damaged.next();
        const uint32_t codePoint = damaged.codePoint(other);
        readAtAStrayPlace(text, other, damaged);

        const StringPlace place = damaged.placeIn(text);
        ASSERT_NO_FATAL_FAILURE(expectFoundWhatMatches(text, other, place));
        ASSERT_NO_FATAL_FAILURE(expectBuiltStringsCounted(text, other, codePoint, place, damaged));
    }
}

} // namespace
} // namespace lumo
