// Each reader of outside text, fed damaged input: it gives a result or its proper error, and never crashes, hangs,
// overruns or leaks.

#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/ShellIdURI.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/object/Cast.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "io/json/CJsonParser.h"
#include "io/json/CJsonPrinter.h"
#include "io/stores/CXmlValueStore.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/CTextFileReader.h"
#include "io/streams/StreamErrors.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/mutation/MutationRun.h"
#include "tests/support/BlockText.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace lumo;
using namespace support;

namespace {

// Each text ends at its first zero character, so neither samples nor words made here can hold one.
// Zero units come from damage alone.
std::vector<std::string> inUTF16(std::initializer_list<const wchar_t*> texts)
{
    std::vector<std::string> all;
    for (const wchar_t* text : texts)
        all.push_back(utf16BytesOf(text));
    return all;
}

// Damage works on bytes and can shift the text by half a unit. If "a/", the bytes 61 00 2F 00,
// loses its first byte, 00 2F 00 is left: one unit 0x2F00, with the odd last byte dropped.
String stringOf(const std::string& input)
{
    return makeWCharString(utf16TextOf(input));
}

/// Runs `work`, letting through only the errors of the kinds given.
template <class... Proper>
void expectProperErrors(const std::function<void()>& work)
{
    // The cast also accepts classes derived from those listed. With no kinds listed, every
    // CException is improper. Exceptions outside that family are not caught here and go on to
    // runMutations, which reports the standard ones as failures. An improper error is recorded
    // rather than thrown again, and the run stops after that input.
    try {
        work();
    } catch (const CException& error) {
        if (!(dynamic_cast<const Proper*>(&error) || ...))
            ADD_FAILURE() << "improper error: " << typeid(error).name() << ": " << error.what();
    }
}

// Parts of URIs that the parser treats specially.
const std::vector<std::string> uriWords =
    inUTF16({L":",  L"/",      L"//",     L"?",         L"#",      L"@",      L"[", L"]",     L"%",
             L"%2", L"%25",    L"%C3%A9", L"%ED%A0%80", L"%00",    L"..",     L".", L"file:", L"\\\\",
             L"C:", L"\xD800", L"\xDC00", L"\xFFFF",    L"\u00E9", L":65536", L"=", L"&"});

} // namespace

// No error is let through here: the constructor and every call below have to cope with any text,
// the empty one included, and an exception fails the test. The values returned are not compared
// with anything, so this test won't notice a part that is split off wrongly.
TEST(Mutation, URIParserTakesAnyText)
{
    const std::vector<std::string> samples =
        inUTF16({L"file:///C:/music/a%20b.ogg", L"http://user:pw@[::1]:8080/a/b/../c?x=1&y=%41#frag",
                 L"//server/share/a.ogg", L"../a/./b/", L"mailto:someone@example.org", L"registry:HKCU/Software/a",
                 L"shellid:/1f50/2f433a5c", L"a?b#c", L"file:///C:/%C3%A9.ogg", L""});
    const CURI base{L"http://host/a/b/c?q"};
    runMutations("uri", {samples, uriWords, [&](const std::string& input) {
                             CURI uri{stringOf(input)};
                             // Building the list calls every one of these methods, and reading the
                             // length uses each string returned.
                             for (const String& part :
                                  {uri.getSchemeSpecificPart(), uri.getAuthority(), uri.getUserInfo(), uri.getPath(),
                                   uri.getFileName(), uri.getName(), uri.getExtension(), uri.getFolder(),
                                   uri.getQuery(), uri.getFragment(), uri.toASCIIString(), uri.toUTF8String()})
                                 static_cast<void>(part.getLength());
                             // The names come from the URI itself, so the lookup meets whatever
                             // damaged escapes, empty names or duplicates its query holds.
                             for (const auto& name : takeRest(*uri.getQueryParameterNames()))
                                 uri.getQueryParameter(String{checkedDynamicCast<IString>(name)});
                             static_cast<void>(uri.isRoot() + uri.isInRoot() + uri.isFolder());
                             uri.getParentURI();
                             uri.getFolderURI();
                             // The last two lines exercise the URI against a base: first combined
                             // with it and made relative again, then written out, parsed afresh
                             // and made absolute.
                             CURI{base, uri}.makeRelative(base);
                             CURI{uri.toString()}.makeAbsolute(base);
                         }});
}

TEST(Mutation, JsonParserGivesATreeWhosePrintReadsAgain)
{
    const std::vector<std::string> samples = inUTF16(
        {LR"({"a":[1,-2.5e+3,true,false,null,"x\n\u00e9\ud83d\ude00"],"b":{"c":{}},"":""})", L"[0.1e-400,1e400,-0]",
         L"prefix {\"a\": [ ] } suffix ]", L"[\"\\u12\", 9223372036854775807, -9223372036854775809]", L"[[[[[]]]]]"});
    const std::vector<std::string> words = inUTF16({L"{",
                                                    L"}",
                                                    L"[",
                                                    L"]",
                                                    L"\"",
                                                    L"\\",
                                                    L"\\u",
                                                    L"\\ud800",
                                                    L",",
                                                    L":",
                                                    L"e",
                                                    L"E+",
                                                    L"-",
                                                    L".",
                                                    L"null",
                                                    L"true",
                                                    L"0",
                                                    L"\xD800",
                                                    L"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                                                    L"99999999999999999999"});
    // One parser serves all inputs and the second parse of each printed tree, so it must be ready
    // for new text after a parse that threw. When a failure does not recur with the kept input
    // alone, look at what the parser still holds from earlier ones.
    const P<CJsonParser> parser = createJsonParser();
    runMutations("json", {samples, words, [&](const std::string& input) {
                              expectProperErrors<CJsonParserError, CParseError, CStreamError>([&] {
                                  // Numbers are printed to six digits, so only the shape survives the round trip.
                                  const P<IVariant> tree = parser->parseText(stringOf(input));
                                  // A parse may also give no tree without throwing; then there is
                                  // nothing to print.
                                  if (tree)
                                      parser->parseText(printJson(tree.get(), true));
                              });
                          }});
}

TEST(Mutation, XmlStoreReadsAnyFileOrRefusesIt)
{
    // Unlike the URI and JSON samples these are plain bytes, since the store decodes the file
    // itself. The character references probe the limits: 1114111 is U+10FFFF, the last code point,
    // 55296 is the surrogate U+D800, and "&#x;" has no digits at all.
    const std::vector<std::string> samples = {
        "\xEF\xBB\xBF<valuestore window=\"640\" __L__1st__32__name=\"3.14159\">\n\t<window __L__-x='&quot;&lt;&#x0A;' "
        "data=\"AP8=\" />\n</valuestore>\n",
        "<?xml version='1.0'?><cfg><!--c--><a n='1'/>some text<a n='2'/><x__L__y/><![CDATA[z]]></cfg>",
        "<a b='&#1114111;&#55296;&amp;&#x;' c='\xC3\xA9'><b><c><d e='-1e400'/></c></b></a>"};
    // The bytes F4 90 80 80 would encode U+110000, one past the last code point, and a lone C3
    // starts a sequence that never ends. The zero byte is built by length, because a literal would
    // give an empty word.
    const std::vector<std::string> words = {"<",
                                            ">",
                                            "/>",
                                            "</",
                                            "='",
                                            "\"",
                                            "&",
                                            "&#",
                                            "&#x",
                                            ";",
                                            "<!--",
                                            "-->",
                                            "<![CDATA[",
                                            "]]>",
                                            "<?",
                                            "?>",
                                            "\xEF\xBB\xBF",
                                            "\xC3",
                                            "\xF4\x90\x80\x80",
                                            "__L__",
                                            "__32__",
                                            "<a><a><a><a><a><a><a><a>",
                                            std::string(1, '\0')};
    const ScratchFolder folder;
    const std::wstring path = folder.path(L"settings.xml");
    const P<IURI> uri = pathToURI(path.c_str());

    // A std::function rather than auto, because the lambda calls itself through the captured
    // variable. It goes one call deeper for each level of sub-stores, so its depth follows the
    // nesting in the file.
    std::function<void(IValueStore&)> readAll = [&](IValueStore& store) {
        for (const auto& item : takeRest(*store.enumValueNames())) {
            const String name{checkedDynamicCast<IString>(item)};
            store.getString(name, L"");
            store.getBool(name, false);
            store.getData(name, nullptr);
            // Each number is read in its own guard, so that a value refused as an int is still
            // tried as an int64 and as a double. A parse error from the three calls above would
            // instead reach the outer guard and end the reading of this input.
            expectProperErrors<CParseError>([&] { store.getInt(name, 0); });
            expectProperErrors<CParseError>([&] { store.getInt64(name, 0); });
            expectProperErrors<CParseError>([&] { store.getDouble(name, 0); });
        }
        // A listed name that held "__L__" or "__32__" finds nothing.
        for (const auto& item : takeRest(*store.enumSubStoreNames())) {
            if (const P<IValueStore> child =
                    store.getSubStore(String{checkedDynamicCast<IString>(item)}, OpenMode::read))
                readAll(*child);
        }
    };
    runMutations("xml", {samples, words, [&](const std::string& input) {
                             folder.write(L"settings.xml", input);
                             expectProperErrors<CParseError>([&] {
                                 // Opened anew for each input, after the file is written, and
                                 // destroyed before the next input overwrites it. A CParseError
                                 // from the constructor counts as a proper refusal, and nothing is
                                 // read then.
                                 CXmlValueStore store{*uri, OpenMode::read};
                                 readAll(store);
                             });
                         }});
}

TEST(Mutation, TextFileReaderDecodesAnyBytes)
{
    // The first literal is split after its mark because a hexadecimal escape takes every hex digit
    // that follows: "\xBFa" would be read as one escape. The second and third contain zero bytes
    // and need their length of 12. Both hold U+1F600, as the surrogates D83D DE00 in little-endian
    // UTF-16 and as one unit in big-endian UTF-32.
    const std::vector<std::string> samples = {"\xEF\xBB\xBF"
                                              "a\r\nb\n\n\xC3\xA9\r",
                                              std::string("\xFF\xFE\x41\x00\x0D\x00\x0A\x00\x3D\xD8\x00\xDE", 12),
                                              std::string("\x00\x00\xFE\xFF\x00\x01\xF6\x00\x00\x00\x00\x41", 12),
                                              "+/v8a\nb", "plain\ntext\r\n"};
    // FF FE 00 00 marks little-endian UTF-32 but begins with the UTF-16 mark FF FE, so the reader
    // has to look further than two bytes. The last two words are ill-formed UTF-8: an encoded
    // surrogate and a value above U+10FFFF.
    const std::vector<std::string> words = {
        "\xEF\xBB\xBF", "\xFF\xFE",     "\xFE\xFF",        std::string("\xFF\xFE\0\0", 4), "+/v8", "\r", "\n",
        "\xC3",         "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    runMutations("text", {samples, words, [&](const std::string& input) {
                              // The first byte also picks the encoding that a text without a mark is read in.
                              const auto encoding = static_cast<TextFileEncoding>(input.empty() ? 0 : input[0] % 6);
                              CTextFileReader reader{makeObject<CMemoryIOStream>(blockOf(input)), encoding};
                              // Counted before anything is read: the comparison below holds only
                              // if counting leaves the reader at the first line and splits lines
                              // just as readLine does.
                              const int32_t lines = reader.countLines();
                              int32_t read = 0;
                              for (; reader.hasMoreLines(); ++read)
                                  reader.readLine();
                              EXPECT_EQ(read, lines);
                              // The loop has read to the end, so the reader must go back before it
                              // can take the whole text. That text must not be null, even for an
                              // empty input.
                              reader.reset();
                              reader.readAllLines();
                              EXPECT_FALSE(reader.getText().isNull());
                          }});
}

TEST(Mutation, StringFormatTakesAnyFormatAndArguments)
{
    const std::vector<std::string> samples =
        inUTF16({L"%s: %08X", L"%-*.*f|%+ e|%#o|%c%%", L"%5.3s%lld%hu%G%a", L"%*d %.*s %i", L"text only"});
    // The two long numbers serve as widths or precisions: 2147483647 is the largest 32-bit int,
    // and 99999999999 fits in no 32-bit type.
    const std::vector<std::string> words = inUTF16(
        {L"%", L"*", L".", L"-", L"+", L"#", L"0", L" ", L"l", L"ll", L"h",          L"d",           L"u",     L"x",
         L"X", L"o", L"e", L"f", L"g", L"a", L"s", L"c", L"p", L"n",  L"2147483647", L"99999999999", L"\xD800"});
    constexpr double doubles[] = {
        0.0,     -0.0, 1e308, 5e-324, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        -123.456};
    constexpr int64_t integers[] = {0, -1, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN, 1'000'000'000'000};
    // Past the plain letter come a lone surrogate, the last code point and two values beyond it,
    // none of which is a valid character except 0x10FFFF and the noncharacter 0xFFFF.
    constexpr uint32_t characters[] = {0, L'a', 0xD800, 0xFFFF, 0x10FFFF, 0x110000, 0xFFFF'FFFF};
    runMutations("format", {samples, words, [&](const std::string& input) {
                                // What to push comes from the input too, so that a kept input says it all.
                                uint64_t draw = std::hash<std::string>{}(input);
                                const auto pick = [&](size_t bound) {
                                    draw = draw * 6364136223846793005u + 1442695040888963407u;
                                    // The top 31 bits are used because the low bits of such a
                                    // generator repeat quickly; the lowest one merely alternates.
                                    return static_cast<size_t>(draw >> 33) % bound;
                                };
                                expectProperErrors<CInvalidArgError, CInvalidObjectStateError>([&] {
                                    CStringFormat format{stringOf(input)};
                                    // Six arguments are pushed whatever the format asks for, so
                                    // too many, too few and those of the wrong kind all occur. An
                                    // exception from a push skips the remaining ones and getResult
                                    // as well.
                                    for (int pushes = 0; pushes < 6; ++pushes) {
                                        switch (pick(4)) {
                                        case 0: format.doInt(integers[pick(std::size(integers))], pick(2)); break;
                                        case 1: format.doDouble(doubles[pick(std::size(doubles))]); break;
                                        case 2: format.doChar(characters[pick(std::size(characters))]); break;
                                        default: format.doString(pick(2) ? stringOf(input.substr(0, 40)) : nullString);
                                        }
                                    }
                                    format.getResult();
                                });
                            }});
}

TEST(Mutation, ShellIdParserRefusesWhatNoItemListHolds)
{
    const std::vector<std::string> samples =
        inUTF16({L"shellid:/1f50/2f433a5c", L"shellid:/", L"shellid:/14001f50e04fd020ea3a6910a2d808002b30309d/",
                 L"shellid:///", L"SHELLID:/AbCd"});
    const std::vector<std::string> words = inUTF16(
        {L"/", L"0", L"f", L"F", L"g", L"00", L"ffff", L"shellid:", L"file:", L"%2F", L"?", L"#", L"-", L"\xD800"});
    runMutations("shellid",
                 {samples, words, [&](const std::string& input) {
                      expectProperErrors<CURITypeNotSupportedError, CParseError, CURIFormatError>([&] {
                          const P<win32::CItemIDList> list = win32::parseShellIdURI(CURI{stringOf(input)});
                          const String written = win32::createShellIdURI(*list, false)->toString();
                          // The comparison is with the first URI written, not with the input,
                          // which may spell the same list differently, for instance with capital
                          // digits. Writing, parsing and writing again must change nothing.
                          EXPECT_EQ(win32::createShellIdURI(*win32::parseShellIdURI(CURI{written}), false)->toString(),
                                    written);
                      });
                  }});
}

TEST(Mutation, IconFactoryLoadsAnyURIOrRefusesIt)
{
    const std::vector<std::string> samples =
        inUTF16({L"winsysicon:5", L"iconfile:///C:/missing.ico#-1", L"winresicon:shell32.dll,-3",
                 L"embeddedresourceicon:AgAAAAIAAAD/AAD/AP8A/wAA//8A////", L"winHandle:/65579",
                 L"winModRes://4194304/*101", L"file:///C:/missing.ico", L"winresicon:user32.dll,0"});
    const std::vector<std::string> words =
        inUTF16({L":", L"/", L"//", L"*", L"#", L",", L"-", L"0", L"2147483647", L"4294967296", L"-2147483648", L"AAAA",
                 L"////", L"=", L"%", L"\xD800", L"winHandle:", L"winModRes:", L"embeddedresourceicon:"});
    runMutations("icon",
                 {samples, words, [&](const std::string& input) {
                      // CError covers every class derived from it, so this test accepts a wider
                      // range of refusals than the others. The size is asked for inside the guard,
                      // so an icon that loads must also answer or refuse properly when it is used.
                      expectProperErrors<CError>([&] { getIconFactory()->loadIcon(CURI{stringOf(input)})->getSize(); });
                  }});
}
