/*
 * Checks how a text reader finds the encoding of its bytes, decodes them and hands them out as
 * lines. Readers are built over bytes in memory, or in the last test over a file. Reading lines
 * moves a position on which hasMoreLines and readAllLines depend and which reset takes back to the
 * start; countLines gives the total wherever that position is.
 */
#include "io/streams/CTextFileReader.h"

#include "io/streams/IStreamManager.h"
#include "io/uri/IPathes.h"
#include "tests/io/RandomText.h"
#include "tests/io/streams/StreamSupport.h"
#include "tests/support/ScratchFolder.h"

namespace lumo {
namespace {

using namespace std::string_view_literals;
using enum TextFileEncoding;

TEST(TextFileReader, DecodesByTheMarkOrElseByTheGivenEncoding)
{
    // A mark beats the given encoding and is not part of the text. FF FE 00 00 begins with the
    // shorter mark FF FE, so the longer one has to be tried first. Half a unit at the end is
    // dropped: FF FE 41 gives nothing. Rows with NULs inside need the sv suffix, because a plain
    // literal would end at the first NUL.
    const struct {
        std::string_view bytes;
        TextFileEncoding encoding;
        const wchar_t* text;
    } cases[] = {
        {"\xEF\xBB\xBF\xC3\xA9", latin1, L"\u00E9"},
        {"\xFF\xFE\xAC\x20", utf8, L"\u20AC"},
        {"\xFE\xFF\x20\xAC\x00\x42\x00"sv, utf8, L"\u20ACB"},
        {"\xFF\xFE\x00\x00\x00\xF6\x01\x00\x41\x00\x00\x00\x42"sv, utf8, L"\U0001F600A"},
        {"\x00\x00\xFE\xFF\x00\x01\xF6\x00\x00\x00\x00\x41"sv, utf8, L"\U0001F600A"},
        {"\x84\x31\x95\x33\xC3\xA9", latin1, L"\u00E9"},
        {"+/v8a", latin1, L"a"},
        {"+/- 1", latin1, L"+/- 1"},
        {"+/vx", latin1, L"+/vx"},
        {"\xFF\xFE\x41", utf8, L""},
        {"\xEF\xBB\xBF", utf8, L""},
        {"", codePage, L""},
        {"\xC3\xA9", latin1, L"\u00C3\u00A9"},
        {"\xC3\xA9\xFF", utf8, L"\u00E9"},
        {"\xAC\x20", utf16, L"\u20AC"},
        {"\x41\0\0\0\0\0\0\0\x42\0\0\0"sv, utf32, L"A"},
        {"abc", TextFileEncoding{9}, L"abc"},
    };
    for (const auto& [bytes, encoding, text] : cases) {
        const CTextFileReader reader{streamOf(bytes), encoding};
        EXPECT_EQ(reader.getText(), text);
        // The rows with only a mark or no bytes at all must still give an empty string, not a null
        // one.
        EXPECT_FALSE(reader.getText().isNull());
    }
}

TEST(TextFileReader, TakesAnyBytesAndSplitsThemIntoLinesWithoutBreaks)
{
    // Marks and their beginnings, breaks, NULs, surrogates and bytes that are never valid UTF-8.
    constexpr std::string_view pieces[] = {
        "\xEF\xBB\xBF"sv, "\xFF\xFE"sv, "\xFE\xFF"sv, "\x00\x00\xFE\xFF"sv, "\xFF\xFE\x00\x00"sv, "+/v"sv,  "8"sv,
        "\r"sv,           "\n"sv,       "\0"sv,       "\xD8\x3D"sv,         "\xFF\xFF\xFF\x7F"sv, "\xC3"sv, "ab"sv};
    std::mt19937 random{208};
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = support::randomText(random, pieces, 24);
        // The remainder goes through the encoding values 0 to 5 in turn.
        CTextFileReader reader{streamOf(bytes), TextFileEncoding(round % 6)};
        const int32_t count = reader.countLines();
        int32_t read = 0;
        for (; reader.hasMoreLines(); ++read) {
            const std::wstring line{WideText(reader.readLine()).view()};
            EXPECT_EQ(line.find_first_of(L"\r\n"), line.npos);
        }
        EXPECT_EQ(read, count);
        reader.reset();
        const std::wstring joined{WideText(reader.readAllLines()).view()};
        EXPECT_EQ(joined.find(L"\n\n"), joined.npos);
        EXPECT_EQ(joined.find(L'\r'), joined.npos);
    }
}

TEST(TextFileReader, SplitsLinesAtRunsOfBreaks)
{
    // The four runs of breaks give four lines: an empty one before the first run, which reads as
    // null, then a, b and c. The final break starts no fifth line.
    CTextFileReader reader{streamOf("\na\r\n\n\rb\rc\n"), utf8};
    EXPECT_TRUE(reader.readLine().isNull());
    EXPECT_EQ(reader.readLine(), L"a");
    EXPECT_EQ(reader.countLines(), 4);
    // Only the lines not yet read are joined. After the reset below, the empty first line is left
    // out of the joined text.
    EXPECT_EQ(reader.readAllLines(), L"b\nc");
    EXPECT_FALSE(reader.hasMoreLines());
    EXPECT_EQ(support::descriptionOf<CException>([&] { reader.readLine(); }), L"Error readline. No more lines to read");

    reader.reset();
    EXPECT_EQ(reader.readAllLines(), L"a\nb\nc");
}

TEST(TextFileReader, ReadsAFileThatIsOpenForWriting)
{
    const support::ScratchFolder folder;
    const P<IURI> uri = pathToURI(folder.path(L"log.txt").c_str());
    const P<IOutStream> writer = openOutStream(*uri, ShareKind::read, CreationKind::createAlways, false);
    // The writer is still open when the reader comes, so the reader must itself allow sharing with
    // a writer, or Windows refuses to open the file.
    writer->write(std::string(3000, 'x').data(), 3000);
    EXPECT_EQ(CTextFileReader(*uri, codePage).getText().getLength(), 3000);
}

} // namespace
} // namespace lumo
