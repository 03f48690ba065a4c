/*
 * Checks the five character encodings on raw bytes, then the mappings of the case table. The
 * encoding calls take a buffer, its length and a byte offset; decoding returns the next offset or
 * -1, while encoding returns its offset unchanged if the character does not fit or cannot be
 * written. Strict calls fail on invalid bytes and the lax ones step over them to the next
 * character. The tests share the encoding references below, and the one that changes the process
 * locale sets it to "C" before it ends.
 */
#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/CString.h"
#include "foundation/text/UnicodeTable.h"
#include "foundation/text/encodings/UTF8.h"
#include "foundation/win32/SystemFunctions.h"
#include "tests/foundation/text/EveryEncoding.h"

#include <clocale>

namespace lumo {
namespace {

using Bytes = std::vector<uint8_t>;

const ICharEncoding& utf8 = *getUTF8CharEncoding();
const ICharEncoding& utf16 = *getUTF16CharEncoding();
const ICharEncoding& utf32 = *getUTF32CharEncoding();
const ICharEncoding& latin1 = *getLatin1CharEncoding();
const ICharEncoding& codePage = *getCPCharEncoding();

int32_t sizeOf(const Bytes& bytes)
{
    return static_cast<int32_t>(bytes.size());
}

TEST(Encodings, NameThemselves)
{
    const std::tuple<const ICharEncoding&, const char*, const char*, int32_t> cases[] = {
        {utf8, "UTF8", "UTF-8", 4},
        {utf16, "UF16", "UTF-16", 4},
        {utf32, "UF32", "UTF-32", 4},
        {latin1, "LAT1", "Latin-1", 1},
        {codePage, "CDPG", "CodePage", 1}};
    for (const auto& [encoding, letters, name, maxCharSize] : cases) {
        const uint32_t id = encoding.getId();
        // The first letter sits in the lowest byte of the id, so "UTF8" is 0x38465455 and its
        // bytes in memory read as the letters on a little-endian machine.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&id), 4), letters);
        EXPECT_STREQ(encoding.getName(), name);
        EXPECT_EQ(encoding.getMaxCharSize(), maxCharSize);
    }
}

TEST(Encodings, WriteWholeCharactersOrNothing)
{
    // The encodings differ in what they refuse. UTF-8 writes a lone surrogate but nothing above
    // 0x10FFFF, UTF-16 writes neither, and UTF-32 takes 0x110000 too. Latin-1 puts '?' for a
    // character it lacks, while the code page writes nothing. For 0x1F600 in UTF-16, 0xF600
    // remains after subtracting 0x10000; its upper ten bits 0x3D and lower ten 0x200 give D83D
    // DE00.
    const std::tuple<const ICharEncoding&, uint32_t, Bytes> cases[] = {
        {utf8, 0x7F, {0x7F}},
        {utf8, 0x80, {0xC2, 0x80}},
        {utf8, 0x800, {0xE0, 0xA0, 0x80}},
        {utf8, 0xD800, {0xED, 0xA0, 0x80}},
        {utf8, 0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {utf8, 0x110000, {}},
        {utf16, 0x20AC, {0xAC, 0x20}},
        {utf16, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
        {utf16, 0xD800, {}},
        {utf16, 0x110000, {}},
        {utf32, 0x110000, {0x00, 0x00, 0x11, 0x00}},
        {latin1, 0xE9, {0xE9}},
        {latin1, 0x20AC, {'?'}},
        {codePage, 0xE9, {0xE9}},
        {codePage, 0x20AC, {}},
    };
    for (const auto& [encoding, codePoint, expected] : cases) {
        SCOPED_TRACE(testing::Message() << encoding.getName() << ' ' << codePoint);
        const int32_t size = sizeOf(expected);
        EXPECT_EQ(encoding.getEncodedLength(codePoint), size);

        Bytes buffer(8, 0xAA);
        // The limit counts from the start of the buffer. With offset 2 and limit size + 1 there is
        // one byte too few, so the offset must come back unchanged and no part of the character
        // may be written.
        EXPECT_EQ(encoding.encode(codePoint, buffer.data(), size + 1, 2), 2);
        EXPECT_EQ(buffer, Bytes(8, 0xAA));
        EXPECT_EQ(encoding.encode(codePoint, buffer.data(), 8, 2), 2 + size);
        EXPECT_EQ(Bytes(&buffer[2], &buffer[2 + size]), expected);
        // The filler behind the character must survive, which shows that nothing is written past
        // its end.
        EXPECT_EQ(buffer[2 + size], 0xAA);
    }
}

TEST(Encodings, ReadEveryCodePointBackInBothDirections)
{
    for (const ICharEncoding* encoding : {&utf8, &utf16, &utf32}) {
        // Steps by one through 0x10100, which covers all surrogates and the first characters
        // beyond 16 bits, then by 255 to keep the loop short.
        for (uint32_t codePoint = 0; codePoint <= 0x10FFFF; codePoint += codePoint < 0x10100 ? 1 : 255) {
            uint8_t bytes[4];
            const int32_t size = encoding->encode(codePoint, bytes, 4, 0);
            // A lone surrogate has no UTF-16 form, so size zero is right here. Any other zero size
            // goes on to the assertion and fails there.
            if (size == 0 && encoding == &utf16 && codePoint >= 0xD800 && codePoint <= 0xDFFF)
                continue;
            // The start value is no code point, so a decoder that reports success without storing
            // a result is caught.
            uint32_t forwards = ~0u, backwards = ~0u;
            ASSERT_TRUE(encoding->decode(forwards, bytes, size, 0) == size && forwards == codePoint &&
                        encoding->decodeBackward(backwards, bytes, size, size) == 0 && backwards == codePoint)
                << encoding->getName() << ' ' << codePoint;
        }
    }
}

TEST(Encodings, RefuseInvalidBytesWhenStrictAndSkipThemOtherwise)
{
    // The UTF-8 cases are a stray continuation, an impossible lead, four overlong forms, a value
    // above 0x10FFFF and a cut-off sequence. C1 81, for example, would spell 0x41 in two bytes.
    // The UTF-16 cases, low byte first, are a lone low surrogate, a lone high one and a pair in
    // the wrong order.
    const std::pair<const ICharEncoding&, Bytes> cases[] = {{utf8, {0x80}},
                                                            {utf8, {0xFF}},
                                                            {utf8, {0xC0, 0x80}},
                                                            {utf8, {0xC1, 0x81}},
                                                            {utf8, {0xE0, 0x80, 0x80}},
                                                            {utf8, {0xF0, 0x8F, 0xBF, 0xBF}},
                                                            {utf8, {0xF4, 0x90, 0x80, 0x80}},
                                                            {utf8, {0xE2, 0x82}},
                                                            {utf16, {0x00, 0xDC}},
                                                            {utf16, {0x00, 0xD8}},
                                                            {utf16, {0x00, 0xDC, 0x00, 0xD8}}};
    for (const auto& [encoding, invalid] : cases) {
        SCOPED_TRACE(testing::PrintToString(invalid));
        // The bytes are laid out as invalid, 'A', invalid. For E2 82 in UTF-8 this is E2 82 41 E2
        // 82, with start 2, end 3 and length 5.
        const int32_t start = sizeOf(invalid);
        const int32_t end = start + encoding.getEncodedLength('A');
        Bytes bytes = invalid;
        // Resizing fills with zeros, which supplies the high byte of 'A' in UTF-16.
        bytes.resize(end);
        bytes[start] = 'A';
        bytes.insert(bytes.end(), invalid.begin(), invalid.end());
        const uint8_t* data = bytes.data();
        const int32_t length = sizeOf(bytes);

        uint32_t codePoint = 0;
        EXPECT_EQ(encoding.decode(codePoint, data, length, 0), -1);
        EXPECT_EQ(encoding.decodeBackward(codePoint, data, length, start), -1);
        EXPECT_EQ(encoding.getCharLength(data, length, end), -1);
        // Only invalid bytes follow from here, so even the lax call finds no character.
        EXPECT_EQ(encoding.decodeLax(codePoint, data, length, end), -1);
        EXPECT_EQ(encoding.decodeLax(codePoint, data, length, 0), end);
        EXPECT_EQ(codePoint, 'A');
        EXPECT_EQ(encoding.decodeBackwardLax(codePoint, data, length, length), start);
        EXPECT_EQ(encoding.nextCharStart(data, length, 0), start);
        // Invalid bytes do not count as characters: there is one character in all, and advancing
        // by two runs out of text.
        EXPECT_EQ(encoding.countChars(data, length, 0), 1);
        EXPECT_EQ(encoding.advance(data, length, 1), end);
        EXPECT_EQ(encoding.advance(data, length, 2), -1);
    }
}

TEST(Encodings, StepBackOverStrayUnits)
{
    uint32_t codePoint = 0;
    const uint8_t stray[] = {'a', 0x80, 0xC3, 0xA9, 0x80};
    // From offset 2 the stray 0x80 is passed and 'a' is accepted, but from 5 the extra 0x80 behind
    // the complete C3 A9 makes the strict call fail.
    EXPECT_EQ(utf8.decodeBackward(codePoint, stray, 5, 2), 0);
    EXPECT_EQ(utf8.decodeBackward(codePoint, stray, 5, 5), -1);
    EXPECT_EQ(utf8.prevCharStart(stray, 5, 5), 2);
    // Offset 3 cuts C3 A9 in half. C3 alone is no character, so the answer is the 'a' at 0.
    EXPECT_EQ(utf8.prevCharStart(stray, 5, 3), 0);

    const uint8_t loneHighThenPair[] = {'a', 0, 0x00, 0xD8, 0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(utf16.prevCharStart(loneHighThenPair, 8, 8), 4);
    // The lone high surrogate at 2 counts as a start here, although it decodes to nothing. At
    // offset 0 there is nothing before, hence -1.
    EXPECT_EQ(utf16.prevCharStart(loneHighThenPair, 8, 4), 2);
    EXPECT_EQ(utf16.prevCharStart(loneHighThenPair, 8, 0), -1);
}

TEST(Encodings, DecodeManyCharactersWithTheirOffsets)
{
    const uint8_t bytes[] = {'a', 0xFF, 0xC3, 0xA9, 'b', 0xFF};
    std::vector<uint32_t> codePoints(4);
    std::vector<int32_t> offsets(4);
    int32_t count = -1;

    // With no room for characters the call returns its own offset, and the array of offsets may be
    // null.
    EXPECT_EQ(utf8.decodeMany(codePoints.data(), 0, count, bytes, 6, 1, nullptr), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(utf8.decodeMany(codePoints.data(), 4, count, bytes, 6, 0, offsets.data()), 5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(codePoints, (std::vector<uint32_t>{'a', 0xE9, 'b', 0}));
    // An offset is where the previous character ended, so the one for 0xE9 is 1, where the skipped
    // 0xFF lies, and not 2. The offset behind the last character is stored as well.
    EXPECT_EQ(offsets, (std::vector{0, 1, 4, 5}));

    // Results come in reading order from the end, so 'b' is first, and the returned 2 is where the
    // second character starts.
    EXPECT_EQ(utf8.decodeManyBackward(codePoints.data(), 2, count, bytes, 6, 6, offsets.data()), 2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(codePoints[0], 'b');
    EXPECT_EQ(offsets[0], 4);
}

TEST(Encodings, OfferUTF8AsFreeFunctions)
{
    uint8_t bytes[4] = {};
    uint32_t codePoint = 0;
    EXPECT_EQ(utf8Encode(0x20AC, bytes, 4, 1), 4);
    EXPECT_EQ(utf8Decode(codePoint, bytes, 4, 1), 4);
    EXPECT_EQ(codePoint, 0x20ACu);
    // Only the lead byte is judged: 0xC0 gives 2 although the decoder refuses sequences that begin
    // with it.
    for (const auto& [lead, length] :
         {std::pair{0x7F, 1}, {0x80, -1}, {0xBF, -1}, {0xC0, 2}, {0xE0, 3}, {0xF7, 4}, {0xF8, -1}})
        EXPECT_EQ(utf8SequenceLength(static_cast<uint8_t>(lead)), length) << lead;
}

TEST(CodePage, ReadsEachByteThroughWindowsAndOnlyForwards)
{
    uint32_t codePoint = 0;
    for (int value = 0; value <= 0xFF; ++value) {
        const auto byte = static_cast<uint8_t>(value);
        EXPECT_EQ(codePage.decode(codePoint, &byte, 1, 0), 1);
        EXPECT_EQ(codePoint, win32::ansiCharToWide(static_cast<char>(byte)));
    }

    int32_t count = 0;
    // Callers must ask isReversible() first, since the backward calls throw even when asked for no
    // characters.
    EXPECT_FALSE(codePage.isReversible());
    EXPECT_THROW(codePage.prevCharStart(emptyBytes, 1, 1), CMethodNotImplementedError);
    EXPECT_THROW(codePage.decodeBackward(codePoint, emptyBytes, 1, 1), CMethodNotImplementedError);
    EXPECT_THROW(codePage.decodeBackwardLax(codePoint, emptyBytes, 1, 1), CMethodNotImplementedError);
    EXPECT_THROW(codePage.decodeManyBackward(&codePoint, 0, count, emptyBytes, 1, 1, nullptr),
                 CMethodNotImplementedError);
}

TEST(CodePage, IgnoresTheHostsLocale)
{
    // In code page 1251 the first letter would be 0xC6. It must be dropped even under this locale,
    // because the conversion follows the system code page and not the C runtime. The test needs
    // the locale to be installed and a system code page with 0xE9 at its Latin-1 place.
    ASSERT_NE(std::setlocale(LC_CTYPE, "Russian_Russia.1251"), nullptr);
    const String written = toCPString(L"\u0416\u00E9");
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(bytesOf(written), "\xE9");
}

TEST(UnicodeTable, HoldsTheSimpleMappingsOfUnicode4)
{
    const std::pair<uint32_t, uint32_t> lower[] = {{0x41, 0x61},    {0xC0, 0xE0},   {0x130, 0x69},  {0x178, 0xFF},
                                                   {0x1C4, 0x1C6},  {0x1C5, 0x1C6}, {0x3A3, 0x3C3}, {0x10400, 0x10428},
                                                   {0x2126, 0x3C9}, {0x212A, 0x6B}};
    for (const auto& [from, to] : lower)
        EXPECT_EQ(UnicodeTable::toLower(from), to);
    // Mappings need not lead back: 0x3C2 goes up to 0x3A3, which goes down to 0x3C3. 0xDF stays as
    // it is, since its capital form is two letters and a simple mapping gives one.
    for (const auto& [from, to] :
         {std::pair{0xFFu, 0x178u}, {0x131, 0x49}, {0x3C2, 0x3A3}, {0x1C5, 0x1C4}, {0xDF, 0xDF}})
        EXPECT_EQ(UnicodeTable::toUpper(from), to);
    for (const uint32_t unmapped : {0x1E9Eu, 0x2C00u, 0x10A0u, 0x2FA1Du, 0x2FA1Eu, 0xFFFFFFFFu})
        EXPECT_EQ(UnicodeTable::toLower(unmapped), unmapped);

    // The samples above cannot show a missing or surplus entry elsewhere, so the changed code
    // points are counted over the whole range.
    int lowerCount = 0, upperCount = 0;
    for (uint32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        lowerCount += UnicodeTable::toLower(codePoint) != codePoint;
        upperCount += UnicodeTable::toUpper(codePoint) != codePoint;
    }
    EXPECT_EQ(lowerCount, 754);
    EXPECT_EQ(upperCount, 763);
}

} // namespace
} // namespace lumo
