/*
 * Checks how URIs are parsed, built, escaped, resolved and made relative. Components are cut from
 * the raw text and decoded afterwards, so an escaped separator such as %2F never splits anything.
 * The helpers flatten several components into one string that tells absent from empty, and the
 * tables are written in that form. The last test runs random texts through the same operations,
 * each round working with the URI that the round before left.
 */
#include "io/uri/CURI.h"

#include "foundation/containers/IEnum.h"
#include "foundation/errors/Errors.h"
#include "foundation/object/Cast.h"
#include "io/uri/PathSegments.h"
#include "tests/io/RandomText.h"
#include "tests/support/PrintString.h"

namespace lumo {
namespace {

/// The texts with "|" between them and "-" for an absent one.
String join(std::initializer_list<String> parts)
{
    String joined;
    for (const String& part : parts)
        joined += (part.isNull() ? L"-"_s : part) + L"|";
    // Each part has added a bar behind itself, so the last one is cut off; the list must not be
    // empty.
    return joined.substring(0, joined.getLength() - 1);
}

String componentsOf(const IURI& uri)
{
    // The expected texts of the tables follow this order.
    return join({uri.getScheme(), uri.getAuthority(), uri.getUserInfo(), uri.getHost(), uri.getPortString(),
                 uri.getPath(), uri.getQuery(), uri.getFragment()});
}

String textOf(const P<IURI>& uri)
{
    return uri ? uri->toString() : L"none"_s;
}

struct Case {
    const wchar_t* given;
    const wchar_t* expected;
};

struct BaseCase {
    const wchar_t* base;
    const wchar_t* given;
    const wchar_t* expected;
};

// The first @ ends the user, so a@b@c has the host b@c. An authority whose port is no number stays
// whole, while user, host and port are all absent. The authority is decoded but the host is not:
// h%41 beside hA. A drive letter at the start is read as a scheme, but a colon behind a slash
// starts none.
TEST(URI, SplitsItsTextIntoComponentsAndPrintsItAgain)
{
    // scheme|authority|user|host|port|path|query|fragment
    for (const auto [text, components] : std::initializer_list<Case>{
             {L"file:///C:/x/y.ogg", L"file||-||-|/C:/x/y.ogg|-|-"},
             {L"svc://us%20er@host:8080/p%20?q=%31#f%23", L"svc|us er@host:8080|us er|host|8080|/p |q=1|f#"},
             {L"svc://a@b@c", L"svc|a@b@c|a|b@c|-|-|-|-"},
             {L"svc://a:b@h%41?", L"svc|a:b@hA|a:b|h%41|-|-||-"},
             {L"svc://[::1]:65536/", L"svc|[::1]:65536|-|[::1]|65536|/|-|-"},
             {L"svc://[::1]", L"svc|[::1]|-|[::1]|-|-|-|-"},
             {L"svc://u@host:x/p", L"svc|u@host:x|-|-|-|/p|-|-"},
             {L"svc://host:/p", L"svc|host:|-|-|-|/p|-|-"},
             {L"note:a?b=c#d", L"note|-|-|-|-|a?b=c#d|-|-"},
             {L"x:", L"x|-|-|-|-||-|-"},
             {L":x", L"|-|-|-|-|x|-|-"},
             {L"C:/dir/f.txt", L"C|-|-|-|-|/dir/f.txt|-|-"},
             {L"../a/./b:c", L"-|-|-|-|-|../a/b:c|-|-"},
             {L"?q", L"-|-|-|-|-|-|q|-"},
             {L"#f?", L"-|-|-|-|-|-|-|f?"},
             {L"", L"-|-|-|-|-|-|-|-"},
         }) {
        const CURI uri{text};
        EXPECT_EQ(componentsOf(uri), components);
        EXPECT_EQ(componentsOf(*makeCURI(uri)), components);
        // Printing gives the text as it was, even where getPath has already removed a dot segment,
        // as in ../a/./b:c.
        EXPECT_EQ(uri.toString(), text);
    }
}

TEST(URI, AnswersQuestionsAboutItself)
{
    const CURI blank;
    EXPECT_TRUE(blank.isEmpty() && blank.isRelative() && blank.isHierarchical());
    EXPECT_FALSE(blank.isScheme(L"") || blank.isFolder() || blank.hasName());
    EXPECT_TRUE(makeCURI(blank)->getSchemeSpecificPart().isNull());

    const CURI file{L"FILE://h:81/a%20b.Ogg#f"};
    // Scheme and extension are compared without regard to case.
    EXPECT_TRUE(file.isScheme(L"file") && file.isExtension(L".OGG") && file.isInRoot());
    EXPECT_FALSE(file.isEmpty() || file.isRelative() || file.isExtension(L"") || file.isRoot());
    EXPECT_EQ(file.getPort(), 81);
    // The fragment belongs to this part as well; only the scheme and its colon are left out.
    EXPECT_EQ(file.getRawSchemeSpecificPart(), L"//h:81/a%20b.Ogg#f");
    EXPECT_EQ(file.getSchemeSpecificPart(), L"//h:81/a b.Ogg#f");

    // An empty extension asks for a name that has none; the file above has one and therefore
    // answers no.
    EXPECT_TRUE(CURI(L"file:///x/README").isExtension(L""));
    EXPECT_TRUE(CURI(L"file:///x/..").isRoot());
    // A port that cannot be read gives -1, not an exception.
    EXPECT_EQ(CURI(L"svc://h:x").getPort(), -1);
    EXPECT_FALSE(makeCURI(CURI(L"registry:A/B"))->isHierarchical());
}

// In a.b/c%2Fd only the real slash separates, so the file name is c/d and the folder a.b/. A path
// that ends in a slash has no file name and no extension, though /a/b.c/ still has the name b.c.
// The extension starts at the last dot, which makes .profile all extension.
TEST(URI, CutsThePartsOfItsPathFromTheRawPath)
{
    // file name|name|extension|folder
    for (const auto [text, parts] : std::initializer_list<Case>{
             {L"/C:/x%20/y.tar.gz", L"y.tar.gz|y.tar.gz|.gz|/C:/x /"},
             {L"/a/b.c/", L"-|b.c|-|/a/"},
             {L"a.b/c%2Fd", L"c/d|c/d|-|a.b/"},
             {L".profile", L".profile|.profile|.profile|-"},
             {L"../a/./b", L"b|b|-|../a/./"},
             {L"winresicon:shell32.dll,-4", L"shell32.dll,-4|shell32.dll,-4|.dll,-4|-"},
             {L"abc/", L"-|-|-|-"},
             {L"/", L"-|-|-|/"},
             {L"?q", L"-|-|-|-"},
         }) {
        const CURI uri{text};
        EXPECT_EQ(join({uri.getFileName(), uri.getName(), uri.getExtension(), uri.getFolder()}), parts);
    }
}

TEST(URI, EncodesTheComponentsThatItIsBuiltFrom)
{
    // The path gains a leading slash and loses "x y/..", and its #, % and ? are escaped because
    // they would otherwise end it or start an escape. The query may keep its ? and /, but not #.
    // In the user only the @ is escaped; the colon stays.
    CURI uri{L"svc", L"C:/x y/../#%?\u00E9", L"host", L"80", L"u@:p", L"a=/?#", L"f f"};
    EXPECT_EQ(uri.toString(), L"svc://u%40:p@host:80/C:/%23%25%3F\u00E9?a=/?%23#f%20f");
    EXPECT_EQ(componentsOf(uri), L"svc|u@:p@host:80|u@:p|host|80|/C:/#%?\u00E9|a=/?#|f f");
    // A null query takes its question mark with it.
    uri.setQuery(nullString);
    EXPECT_EQ(uri.getRawSchemeSpecificPart(), L"//u%40:p@host:80/C:/%23%25%3F\u00E9#f%20f");

    EXPECT_EQ(createURI(L"file", L"C:/x", L"")->toString(), L"file:///C:/x");
    EXPECT_EQ(createURI(nullString, L"a b")->toString(), L"a%20b");
    // Building from parts rejects a bad port, whereas parsing a text with one only leaves host and
    // port absent.
    EXPECT_THROW(CURI(L"svc", L"/", L"h", L"80a", nullString, nullString, nullString), CParseError);
}

TEST(URI, EscapesWhatIsNotASCIIOnlyInItsASCIIForm)
{
    const wchar_t* const ascii = L"file:///%C3%A9%2F%E2%82%AC%F0%9F%98%80";
    const CURI uri{ascii};
    // Escapes of characters beyond ASCII are decoded in the text, but %2F stays escaped, since a
    // bare slash would be a separator.
    EXPECT_EQ(uri.toString(), L"file:///\u00E9%2F\u20AC\U0001F600");
    EXPECT_EQ(uri.toASCIIString(), ascii);
    EXPECT_EQ(uri.toUTF8String()->getByteLength(), 20);
    // 0x110000 lies beyond the last Unicode code point and adds nothing.
    EXPECT_EQ(percentEncodeCodePoint(0x20AC) + percentEncodeCodePoint(0x110000), L"%E2%82%AC");
}

TEST(URI, EscapesASurrogateWithoutItsPartnerAsItsOwnUTF8)
{
    // D800 alone becomes ED A0 80. In the third row both halves are there but in the wrong order,
    // so they form no pair and are escaped one by one. The literal with b is split because b would
    // otherwise be read as a digit of the hexadecimal escape.
    for (const auto& [ascii, text] : std::initializer_list<std::pair<const wchar_t*, std::wstring_view>>{
             {L"file:///a%ED%A0%80b", L"file:///a\xD800"
                                      L"b"},
             {L"file:///%ED%B0%80", L"file:///\xDC00"},
             {L"file:///%ED%B0%80%ED%A0%80", L"file:///\xDC00\xD800"},
             {L"file:///%F0%9F%98%80%ED%A0%80", L"file:///\U0001F600\xD800"},
         }) {
        const CURI uri{ascii};
        EXPECT_EQ(WideText(uri.toString()).view(), text);
        EXPECT_EQ(uri.toASCIIString(), ascii);
        EXPECT_EQ(WideText(CURI(uri.toASCIIString()).getPath()).view(), WideText(uri.getPath()).view());
    }
}

TEST(URI, DecodesEachEscapeOnce)
{
    for (const auto [raw, decoded] : std::initializer_list<Case>{
             {L"%c3%a9", L"\u00E9"},
             {L"%E9", L"\u00E9"},
             {L"%C3%41", L"\u00C3A"},
             {L"%E2%82", L"\u00E2\x82"},
             {L"%C0%AF", L"\u00C0\u00AF"},
             {L"%2541", L"%41"},
             {L"%%4g%4", L"%%4g%4"},
         })
        EXPECT_EQ(percentDecode(raw), decoded);
    // An escaped NUL counts as a character and does not end the path.
    EXPECT_EQ(CURI(L"icon:a%00b").getPath().getLength(), 3);
}

TEST(URI, RemovesDotSegments)
{
    // A step up that finds nothing to cancel is kept, even behind a leading slash, unlike in
    // Windows paths. In ../a/../../b the second cancels a and the third remains. An empty segment
    // can be cancelled like any other: a//../b becomes a/b.
    for (const auto [path, resolved] : std::initializer_list<Case>{
             {L"/a/./b/../c", L"/a/c"},
             {L"a/b/..", L"a/"},
             {L"a/..", L""},
             {L"../a/../../b", L"../../b"},
             {L"/../a", L"/../a"},
             {L"/../a/..", L"/../"},
             {L"/a/.", L"/a/"},
             {L".", L""},
             {L"a//../b", L"a/b"},
             {L"/.a/..b/...", L"/.a/..b/..."},
         })
        EXPECT_EQ(removeDotSegments(path), resolved);
}

TEST(URI, FindsItsParentAndItsFolder)
{
    // The root is its own parent, and a drive is just a segment below it. Query and fragment are
    // carried over unchanged. A path without any slash has no parent, which shows as none.
    for (const auto [text, parent] : std::initializer_list<Case>{
             {L"file:///C:/x%20/y.ogg", L"file:///C:/x%20/"},
             {L"file:///C:/", L"file:///"},
             {L"file:///", L"file:///"},
             {L"svc://u@h:1/a/b?a=x%26b#f", L"svc://u@h:1/a/?a=x%26b#f"},
             {L"registry:A/B/c", L"registry:A/B/"},
             {L"winresicon:shell32.dll,-4", L"none"},
         })
        EXPECT_EQ(textOf(CURI(text).getParentURI()), parent);

    // A URI that ends in a slash is already its own folder.
    EXPECT_EQ(textOf(CURI(L"file:///C:/x/").getFolderURI()), L"file:///C:/x/");
    EXPECT_EQ(textOf(CURI(L"file:///C:/x").getFolderURI()), L"file:///C:/");
}

TEST(URI, SplitsItsQueryBeforeDecodingIt)
{
    // Splitting first keeps the escaped & and = inside the value of a, so no parameter b appears.
    // Two & in a row give an empty name, but the one at the end gives none. Only the first = of a
    // pair separates, so the last value is %41=3, decoded once.
    const CURI uri{L"?a=x%26b%3D2&flag&&C%20=%2541=3&"};
    String names;
    for (const P<IEnum> each = uri.getQueryParameterNames(); each->hasMore();)
        names += String(checkedDynamicCast<IString>(each->next())) + L",";
    EXPECT_EQ(names, L"a,flag,,C ,");

    // Names are found in any case, but a blank counts: "c " is there and "c" is not. The parameter
    // flag is listed as a name, yet its value is null.
    EXPECT_EQ(join({uri.getQueryParameter(L"A"), uri.getQueryParameter(L"b"), uri.getQueryParameter(L"flag"),
                    uri.getQueryParameter(L"c "), uri.getQueryParameter(L"c")}),
              L"x&b=2|-|-|%41=3|-");
    // Without a query the enumeration is empty, not null.
    EXPECT_FALSE(CURI().getQueryParameterNames()->hasMore());
}

TEST(URI, ResolvesAgainstABase)
{
    const wchar_t* const file = L"file:///C:/a/b/c.txt?x#y";
    // A relative path replaces what follows the last slash of the base. A query alone also drops
    // c.txt, while an empty text keeps file and query and loses only the fragment. A host replaces
    // everything but the scheme. A base without a path gets a slash before the name.
    for (const auto [base, relative, absolute] : std::initializer_list<BaseCase>{
             {file, L"d.txt", L"file:///C:/a/b/d.txt"},
             {file, L"../d%20.txt", L"file:///C:/a/d%20.txt"},
             {file, L"/x/y", L"file:///x/y"},
             {file, L"?q", L"file:///C:/a/b/?q"},
             {file, L"#f", L"file:///C:/a/b/c.txt?x#f"},
             {file, L"", L"file:///C:/a/b/c.txt?x"},
             {file, L"//host/p", L"file://host/p"},
             {file, L"other:p", L"other:p"},
             {L"svc://user@host:81/root/", L"sub/f.txt", L"svc://user@host:81/root/sub/f.txt"},
             {L"file://server", L"share", L"file://server/share"},
         }) {
        const CURI uri{CURI(base), CURI(relative)};
        EXPECT_EQ(uri.toString(), absolute);
        // The resolved URI must have the same components as its text parsed anew, so no part of
        // the base may linger.
        EXPECT_EQ(componentsOf(uri), componentsOf(CURI(absolute)));
    }
}

TEST(URI, IsRewrittenRelativeToABaseOnTheSameHost)
{
    const wchar_t* const file = L"file:///C:/a/b/c.txt";
    // Host names match in any case, but schemes only letter by letter. If scheme, host or drive
    // differs, the URI stays as it was. Query and fragment survive the rewriting.
    for (const auto [base, absolute, relative] : std::initializer_list<BaseCase>{
             {L"file:///C:/a/", file, L"b/c.txt"},
             {L"file:/C:/a/x.txt", file, L"../b/c.txt"},
             {L"file:///", file, L"C:/a/b/c.txt"},
             {file, file, L""},
             {L"file:///D:/e/", file, file},
             {L"FILE:///C:/a/", file, file},
             {L"file://ONE/s/", L"file://one/s/a/?q#f", L"a/?q#f"},
             {L"file://two/s/", L"file://one/s/a", L"file://one/s/a"},
         }) {
        CURI uri{absolute};
        uri.makeRelative(CURI(base));
        EXPECT_EQ(uri.toString(), relative);
        EXPECT_EQ(uri.hasHost(), String(absolute) == relative);
    }
}

TEST(URI, TakesAnyText)
{
    // The NUL needs its length given, since a view made from the literal alone would be empty.
    const std::wstring_view pieces[] = {L"/", L"/", L".", L"..", L":",   L"?",   L"#",   L"@",   L"]",      L"%",
                                        L"&", L"=", L"a", L"9",  L"%2F", L"%00", L"%F0", L"%9F", L"\xD800", {L"\0", 1}};
    // Without a seed the generator starts from its fixed default, so each run draws the same
    // numbers.
    std::mt19937 random;
    CURI previous;
    for (int round = 0; round < 2000; ++round) {
        const std::wstring text = support::randomText(random, pieces, 12);

        CURI uri{makeWCharString(text)};
        // Parsing may decode escapes, so only a text without a percent sign has to be printed
        // exactly as given.
        if (text.find(L'%') == text.npos) {
            ASSERT_EQ(WideText(uri.toString()).view(), text);
        }
        // These results are not looked at; the calls only have to return without an exception,
        // whatever the text.
        uri.getFolderURI();
        uri.getQueryParameter(uri.getExtension());
        uri.toASCIIString();
        uri.makeAbsolute(previous);
        previous.makeRelative(uri);
        // Hands the resolved URI on as the next base, so later rounds also work with URIs that no
        // single random text would give.
        previous.assign(uri);
    }
}

} // namespace
} // namespace lumo
