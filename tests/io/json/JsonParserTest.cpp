/*
 * Feeds texts, streams and files to the JSON parser and checks the trees, numbers and errors that
 * come out. Most trees are compared by printing them again in compact form, so these tests lean on
 * the printer as well. Numbers are checked for their kind as well as their value, and errors for
 * their type and exact wording. The last test runs random input through reader, parser and printer
 * together, where an exception of the library counts as a proper answer.
 */
#include "io/json/CJsonParser.h"

#include "foundation/object/Cast.h"
#include "io/NestingLimit.h"
#include "io/json/CJsonPrinter.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/CTextFileReader.h"
#include "io/streams/StreamErrors.h"
#include "io/uri/IPathes.h"
#include "tests/io/RandomText.h"
#include "tests/support/BlockText.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

#include <cmath>

using namespace lumo;
using namespace std::string_view_literals;
using support::descriptionOf;

namespace {

P<IVariant> parse(std::wstring_view text)
{
    return createJsonParser()->parseText(makeWCharString(text));
}

/// The value of a text that should be of the kind `T`.
template <class T>
T parseAs(const std::wstring& text)
{
    // Characters before the first bracket are skipped, so the value has to stand inside an array
    // to be read. The cast admits no other kind: an integer is not accepted where a double is
    // asked for.
    const P<IVariant> array = parse(L"[" + text + L"]");
    return checkedDynamicCast<CVariant<T>>(checkedDynamicCast<CVariantArray>(array)->get(0))->getValue();
}

using TextPair = std::pair<const wchar_t*, const wchar_t*>;

} // namespace

TEST(JsonParser, ReadsTreesLeniently)
{
    // Keys come out sorted, a mark or label before the root and anything after it are ignored,
    // null may be written in any case, and the last of two equal keys wins.
    const TextPair cases[] = {
        {LR"({"c":"x\ny","a":1,"b":[true,false,null]})", LR"({"a":1,"b":[true,false,null],"c":"x\ny"})"},
        {L" {\t\"a\" :\r\n[ 1 , { } , [ ] ] , \"\" : \"\" } ", LR"({"":"","a":[1,{},[]]})"},
        {L"\uFEFFlabel = {} and the rest ]", L"{}"},
        {L"[NULL,Null,nUlL]", L"[null,null,null]"},
        {LR"({"a":1,"a":2})", LR"({"a":2})"},
    };
    const P<CJsonParser> parser = createJsonParser();
    for (const auto& [text, compact] : cases)
        EXPECT_EQ(printJson(parser->parseText(text).get(), false), compact);
    // An empty text gives a null tree and no error, so callers have to expect null.
    EXPECT_FALSE(parser->parseText(L""));
}

TEST(JsonParser, UndoesEscapes)
{
    EXPECT_EQ(parseAs<String>(LR"("\"\/\\\b\f\n\r\t")"), L"\"/\\\b\f\n\r\t");
    // Raw control characters may stand inside a string, and two escaped surrogates join into one
    // character.
    EXPECT_EQ(parseAs<String>(L"\"\\u00e9\\U00E9\\ud83d\\ude00\x01\n\""), L"\u00E9\u00E9\U0001F600\x01\n");
    // The view carries its length; a plain literal would end at the zero and lose the b.
    EXPECT_EQ(parseAs<String>(L"\"a\\u0000b\""), makeWCharString(L"a\0b"sv));
}

TEST(JsonParser, WholeNumbersThatFitAreExactIntegers)
{
    // The value decides, not the number of digits: 92233720368547758070e-1 has too many digits for
    // 64 bits but its value is just INT64_MAX. 9007199254740993 is 2^53 + 1, which would lose its
    // last digit on a detour through a double.
    const std::pair<const wchar_t*, int64_t> cases[] = {
        {L"0", 0},
        {L"-0", 0},
        {L"-", 0},
        {L"0e-1", 0},
        {L"12", 12},
        {L"-2.000", -2},
        {L"3.e", 3},
        {L"1e1", 10},
        {L"1E+001", 10},
        {L"20e-+1", 2},
        {L"9007199254740993", 9007199254740993},
        {L"9223372036854775807", INT64_MAX},
        {L"-9223372036854775808", INT64_MIN},
        {L"92233720368547758070e-1", INT64_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseAs<int64_t>(text), value) << text;
}

TEST(JsonParser, OtherNumbersAreTheNearestDoubles)
{
    // The notation matters too: 1e2 and 1.5e1 come as doubles although they are whole, whereas 1e1
    // is an integer. Huge exponents must not wrap: 4294967297 is 2^32 + 1, which in 32 bits would
    // become 1 and give -10 instead of minus infinity.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"1.5", 1.5},
        {L"-.5", -0.5},
        {L"1e2", 100},
        {L"1.5e1", 15},
        {L"2e-1", 0.2},
        {L"1.000001", 1.000001},
        {L"9223372036854775808", 0x1p63},
        {L"-9223372036854775809", -0x1p63},
        {L"922337203685477581e1", 0x1p63},
        {L"1e2000000000", HUGE_VAL},
        {L"-1e4294967297", -HUGE_VAL},
        {L"1e-99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseAs<double>(text), value) << text;
}

TEST(JsonParser, ReportsWhatIsWrong)
{
    // The wording is compared letter by letter, so it has to match the parser's own spelling. In
    // [nil] the n is accepted, and the error names the u that should follow.
    const TextPair ownErrors[] = {
        {L"[1,]", L"unknown object for parse value"},
        {L"[True]", L"could not parse boolean value"},
        {L"[falsy]", L"could not parse boolean value"},
        {L"[nil]", L"exspected char not found: exspected: u  found: i"},
        {L"[\"", L"unexspected end of stream"},
        {L"[\"a\\", L"unexspected end of stream"},
        {L"[\"\\x\"]", L"unknown char in excaped string: x"},
        {L"[\"\\u004\"]", L"could not parse unicode escaped string"},
        {L"[\"\\u00", L"stream size to small for reading unicode char"},
    };
    for (const auto& [text, description] : ownErrors)
        EXPECT_EQ(descriptionOf<CJsonParserError>([&] { parse(text); }), description) << text;

    // These come as CParseError, so a text that ends early raises a different type depending on
    // where it stops. In [012] the 0 is a complete number, which leaves the 1 where a comma or
    // bracket should be.
    const TextPair characterErrors[] = {
        {L"x", L"unexpected end of stream"},
        {L"[\"a", L"unexpected end of stream"},
        {L"{\"a\":1", L"unexpected end of stream"},
        {L"{\"a\":\"b\"", L"end of stream found while advancing ignored chars"},
        {L"[012]", L"exspected char not found: exspected: ]  found: 1"},
        {L"{\"a\":1,}", L"exspected char not found: exspected: \"  found: }"},
        {L"{\"a\" 1}", L"exspected char not found: exspected: :  found: 1"},
    };
    for (const auto& [text, description] : characterErrors)
        EXPECT_EQ(descriptionOf<CParseError>([&] { parse(text); }), description) << text;

    // A keyword cut short raises a third type, from running out of characters in the middle of the
    // word.
    EXPECT_THROW(parse(L"[tr"), CEndOfStreamError);

    // The clone must keep the derived type, or a handler for CJsonParserError would miss a copied
    // exception.
    const P<CException> copy = CJsonParserError{L"x"}.clone();
    EXPECT_TRUE(dynamicCast<CJsonParserError>(copy));
    EXPECT_EQ(copy->getTitle(), L"JSONParser Error");
}

TEST(JsonParser, HalfACodeUnitIsTheEndOfTheStream)
{
    // In UTF-16 the first two bytes are the opening bracket and the third is only half a unit, so
    // the closing bracket is never seen.
    const auto stream = makeObject<CMemoryIOStream>(support::blockOf("[\0]"sv));
    EXPECT_EQ(descriptionOf<CParseError>([&] { createJsonParser()->parse(stream); }), L"unexpected end of stream");
}

TEST(JsonParser, BoundsTheNesting)
{
    // Arrays exactly at the limit are read and printed; the object around them adds one level and
    // is refused. The last case must end in an exception long before 100,000 levels could use up
    // the stack.
    const std::wstring deepest = std::wstring(maxNestingDepth, L'[') + std::wstring(maxNestingDepth, L']');
    EXPECT_EQ(printJson(parse(deepest).get(), false), deepest.c_str());
    EXPECT_THROW(parse(L"{\"a\":" + deepest + L"}"), CJsonParserError);
    EXPECT_THROW(parse(std::wstring(100'000, L'[')), CJsonParserError);
}

TEST(JsonParser, ReadsAFileInTheCodePageUnlessItHasAMark)
{
    const support::ScratchFolder folder;
    const auto parseFile = [&](std::string_view bytes) {
        return createJsonParser()->parseFile(*pathToURI(folder.write(L"a.json", bytes).c_str()))->toString();
    };
    // The expected text goes through the same code page conversion, so the test holds whatever
    // code page the machine uses. With the UTF-8 mark the same two bytes are one letter.
    EXPECT_EQ(parseFile("[\"\xC3\xA9\"]"), makeCPString("\xC3\xA9"));
    EXPECT_EQ(parseFile("\xEF\xBB\xBF[\"\xC3\xA9\"]"), L"\u00E9");
}

TEST(JsonParser, TakesAnyBytes)
{
    // The zero byte needs its view suffix, since a plain literal would make it an empty piece.
    const std::string_view pieces[] = {"{",     "}",     "[", "]",  ",",    ":",    "\"",   "\\",           "\\u",
                                       "\\u00", "-",     "0", "9",  ".",    "e",    "E+",   "1e99",         "true",
                                       "fals",  "NuLl",  " ", "\n", "\0"sv, "\xFF", "\xFE", "\xEF\xBB\xBF", "\xC3",
                                       "a",     "\"k\":"};
    const TextFileEncoding encodings[] = {TextFileEncoding::codePage, TextFileEncoding::utf8, TextFileEncoding::utf16,
                                          TextFileEncoding::utf32};
    // The generator keeps its default seed, so each run sees the same texts and a failing round
    // can be repeated.
    std::mt19937 random;
    for (int round = 0; round < 3000; ++round) {
        try {
            // Braces fix the order of evaluation: the text is drawn before the encoding. With
            // parentheses the order would be up to the compiler, and so would the sequence of
            // inputs.
            const CTextFileReader reader{
                makeObject<CMemoryIOStream>(support::blockOf(support::randomText(random, pieces, 24))),
                encodings[random() % std::size(encodings)]};
            const P<IVariant> tree = createJsonParser()->parseText(reader.getText());
            // The tree may be null here, which the printer has to accept; odd and even rounds
            // switch between compact and indented output.
            printJson(tree.get(), round % 2 == 0);
        } catch (const CException&) {
            // The text's own error is an answer too; only a crash, a hang or a leak is not.
        }
    }
}
