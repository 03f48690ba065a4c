/*
 * Checks the conversion between Windows paths and URIs in both directions, and the questions asked
 * about paths: whether a file exists, whether a name reaches a device or loses its end, and
 * whether one location lies in another. Most tests walk a table of inputs with their expected
 * results. Where real files matter, a test creates them in a ScratchFolder of its own. Expected
 * paths often differ from the input, because a URI carries neither the long prefix nor dot names.
 */
#include "io/uri/IPathes.h"

#include "foundation/errors/Errors.h"
#include "io/uri/CURI.h"
#include "io/uri/DiskPath.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

namespace lumo {
namespace {

using Pairs = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// With false, a URI that has no path would come back empty instead of as its own text.
String roundTrip(const String& path)
{
    return uriToPath(*pathToURI(path), false);
}

String padded(std::wstring path, size_t length)
{
    path.resize(length, L'x');
    return path.c_str();
}

TEST(Paths, SurviveTheTripThroughAURIAndItsText)
{
    // The percent sign is itself escaped, so %41 in a file name becomes %2541 and does not come
    // back as A. A server turns into the host, and a path without drive or server gets no scheme.
    for (const auto& [path, text] : Pairs{
             {LR"(C:\Music\a.ogg)", L"file:///C:/Music/a.ogg"},
             {L"C:\\a b#1%41\u00E9.ogg", L"file:///C:/a%20b%231%2541%C3%A9.ogg"},
             {LR"(\\server\share\a.ogg)", L"file://server/share/a.ogg"},
             {LR"(\music\a.ogg)", L"/music/a.ogg"},
             {LR"(..\music\)", L"../music/"},
             {L"", L""},
         }) {
        EXPECT_EQ(pathToURI(path)->toASCIIString(), text);
        EXPECT_EQ(roundTrip(path), path);
        // Parsing the printed text must lead to the same path as the URI object did, so nothing
        // may depend on what the text does not show.
        EXPECT_EQ(uriToPath(CURI(text), false), path);
    }
}

TEST(Paths, ComeBackInTheirPlainFormAndNameTheSameFile)
{
    for (const auto& [path, plain] : Pairs{
             {LR"(\\?\C:\x\y.ogg)", LR"(C:\x\y.ogg)"},
             {LR"(\\?\UNC\server\share\y)", LR"(\\server\share\y)"},
             {LR"(\\server)", LR"(\\server\)"},
             {LR"(C:\..\a.ogg)", LR"(C:\a.ogg)"},
             {LR"(C:/x/./y\..\..\..\a.ogg)", LR"(C:\a.ogg)"},
             {LR"(C:\x\y\..)", LR"(C:\x\)"},
             {LR"(\\server\share\..\a.ogg)", LR"(\\server\share\a.ogg)"},
             {LR"(C:\m.\x\..\a.ogg)", LR"(C:\m.\a.ogg)"},
             {LR"(C:\m\..\m.\x\.\..\a.ogg)", LR"(C:\m.\a.ogg)"},
             {LR"(\\?\UNC\server\share\m.\x\..\a.ogg)", LR"(\\server\share\m.\a.ogg)"},
             {LR"(C:\t\a \.)", LR"(C:\t\a \)"},
             {LR"(C:a\..)", LR"(C:.\)"},
         })
        EXPECT_EQ(roundTrip(path), plain);
}

// Windows resolves "." and ".." before it drops the end of any name; a dot name makes the name before it the last.
TEST(Paths, ResolveDotNamesOneAtATimeAndKeepEveryOtherNameAsWritten)
{
    // Only exact dot names are resolved; a dot followed by a blank is an ordinary name and stays.
    // Without a root, a step up with nothing left to cancel is kept: in C:a\..\..\b the first
    // cancels a and the second remains. A path that cancels out completely becomes a dot, not an
    // empty text.
    for (const auto& [path, resolved] : Pairs{
             {LR"(C:\t\a \.)", LR"(C:\t\a )"},
             {LR"(C:\t\a. \.\)", LR"(C:\t\a. \)"},
             {LR"(C:\t\a \x\..)", LR"(C:\t\a )"},
             {LR"(C:\m.\x\.\..\a.ogg)", LR"(C:\m.\a.ogg)"},
             {LR"(C:/x/./y\..\\z/)", LR"(C:\x\z\)"},
             {LR"(C:\. \.. \...\a..\ )", LR"(C:\. \.. \...\a..\ )"},
             {LR"(C:\..\..\a)", LR"(C:\a)"},
             {LR"(C:\x\..)", LR"(C:\)"},
             {LR"(\\s\share\..\..\a)", LR"(\\s\share\a)"},
             {LR"(\..\a)", LR"(\a)"},
             {LR"(C:a\..\..\b)", LR"(C:..\b)"},
             {LR"(..\a\..\..\b.\)", LR"(..\..\b.\)"},
             {LR"(a\..)", L"."},
             {LR"(a\..\)", LR"(.\)"},
             {LR"(.\)", LR"(.\)"},
             {LR"(C:.\)", LR"(C:.\)"},
             {LR"(C:)", LR"(C:)"},
             {L"", L""},
         })
        EXPECT_EQ(win32::resolveDotNames(path), resolved) << path;
}

TEST(Paths, TakeTheLongFormFrom240Characters)
{
    EXPECT_EQ(roundTrip(padded(L"C:\\", 239)), padded(L"C:\\", 239));
    EXPECT_EQ(roundTrip(padded(L"C:\\", 240)), padded(LR"(\\?\C:\)", 244));
    EXPECT_EQ(roundTrip(padded(LR"(\\s\)", 240)), padded(LR"(\\?\UNC\s\)", 246));

    // A relative path has no long form, since the prefix works only before a full path, so from
    // the limit on the conversion throws.
    const String relative = padded(L"", 240);
    EXPECT_EQ(support::descriptionOf<CError>([&] { roundTrip(relative); }),
              L"Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" + relative +
                  L"').");
}

TEST(Paths, InTheLongFormLoseTheEmptyNamesThatAShortPathIgnores)
{
    const support::ScratchFolder folder;
    const std::wstring name(120, L'x');
    const std::wstring file = folder.write(name + L'\\' + name, "");
    const String doubled = pathToURI(folder.path().c_str())->toString() + L"/" + name.c_str() + L"//" + name.c_str();
    // Behind the long prefix Windows no longer merges repeated separators, so the doubled one must
    // be gone from the path or the file would not be found.
    EXPECT_EQ(uriToPath(CURI{doubled}, false), (LR"(\\?\)" + file).c_str());
    EXPECT_TRUE(getPathes()->exists(CURI{doubled}));

    EXPECT_EQ(uriToPath(CURI{L"file://s//share//" + padded(L"", 240)}, false), padded(LR"(\\?\UNC\s\share\)", 256));
}

// As Windows and Wine read a plain path: a name in the middle loses one final dot, the last its final dots and blanks.
// A "." after a final separator makes the name before it the last.
TEST(Paths, AreReadAsWrittenUnlessWindowsDropsTheEndOfAName)
{
    // A long prefix does not change the answer for C:\a. here, and a name directly behind a drive
    // letter, as in C:d.\f, is examined too.
    for (const wchar_t* path :
         {LR"(C:\a.\b)", LR"(C:\a..\b)", LR"(C:\a .\b)", LR"(C:\...\b)", LR"(C:\r\a.)", LR"(C:\r\a )", LR"(C:\r\ )",
          LR"(C:\r\a \)", LR"(C:d.\f)", LR"(\\s\share\a.)", LR"(\\?\C:\a.)", LR"(a.\b)"})
        EXPECT_TRUE(win32::hasTrimmedName(path)) << path;
    // In C:\a. \b the middle name ends in a blank, so its dot is not final and nothing is lost.
    // Dot names do not count as trimmed, nor do a server and a share that end in a dot.
    for (const wchar_t* path : {LR"(C:\a \b)", LR"(C:\ \b)", LR"(C:\a. \b)", LR"(C:\.\..\b)", LR"(C:f)", LR"(C:.)",
                                LR"(C:\)", LR"(\\s.\share.\a)", LR"(C:\a.b)"})
        EXPECT_FALSE(win32::hasTrimmedName(path)) << path;
}

TEST(Paths, OfOtherSchemesAreTheirTextOrEmpty)
{
    const CURI uri{L"registry:A/B"};
    EXPECT_EQ(uriToPath(uri, true), L"registry:A/B");
    // Without the flag the result is empty but not null, so it can be used as a string at once.
    EXPECT_EQ(uriToPath(uri, false), L"");
    EXPECT_FALSE(uriToPath(uri, false).isNull());
}

TEST(Paths, ExistOnlyForFiles)
{
    const support::ScratchFolder folder;
    const P<IURI> file = pathToURI(folder.write(L"a.ogg", "").c_str());
    EXPECT_TRUE(getPathes()->exists(*file));
    // None of these may be taken for the existing file: a longer name, a name with an escaped NUL
    // that would end the path right after a.ogg, the folder itself, and the same path under
    // another scheme.
    for (const String& text : {file->toString() + L"x", file->toString() + L"%00.txt", file->getParentURI()->toString(),
                               L"other:" + file->getRawSchemeSpecificPart()})
        EXPECT_FALSE(getPathes()->exists(CURI(text))) << testing::PrintToString(text);
}

// As Wine 8 reads them; Windows also counts the superscript digits, and Windows 11 fewer names with an extension. A
// file that another system wrote under such a name is no exception: a plain path reaches the device.
TEST(Paths, ReachNoDeviceWhereAFileIsNamed)
{
    const support::ScratchFolder folder;
    // What counts is the last name up to its first dot, in any case and without the blanks before
    // that dot: "nul .ogg" and prn.a.b match. In the second list a device name used as a folder,
    // as in aux\a.ogg, does not.
    for (const wchar_t* name : {L"nul", L"d\\nul.json", L"aux.ogg", L"COM1.ogg", L"nul .ogg", L"Nul.Ogg", L"lpt9.x",
                                L"conin$", L"CONOUT$.txt", L"prn.a.b"}) {
        const std::wstring path = folder.path(name);
        EXPECT_TRUE(win32::isDevicePath(path)) << name;
        EXPECT_EQ(win32::getDiskPath(*pathToURI(path.c_str())), L"") << name;
        EXPECT_FALSE(getPathes()->exists(*pathToURI(folder.write(name, "").c_str()))) << name;
    }
    for (const wchar_t* name : {L"com0.ogg", L"com10.ogg", L" nul.ogg", L"nulx.ogg", L"x.nul", L"aux\\a.ogg"}) {
        const std::wstring path = folder.write(name, "");
        EXPECT_FALSE(win32::isDevicePath(path)) << name;
        EXPECT_TRUE(getPathes()->exists(*pathToURI(path.c_str()))) << name;
    }

    // The long form takes every name as it is written, so an entry of a folder is reached as a file.
    const std::wstring deep = folder.write(std::wstring(240, L'x') + L"\\aux.ogg", "");
    EXPECT_TRUE(getPathes()->exists(*pathToURI(deep.c_str())));
    // The long prefix is added for an entry whose plain path would reach a device; the next name
    // is harmless and keeps its plain path.
    EXPECT_EQ(win32::getEntryPath(folder.path(L"d"), L"nul.json"), LR"(\\?\)" + folder.path(L"d\\nul.json"));
    EXPECT_EQ(win32::getEntryPath(folder.path(), L"nulx.ogg"), folder.path(L"nulx.ogg"));

    // A device's own path, which a URI such as "file://./COM1" gives, but not a file on a drive that is named so.
    EXPECT_EQ(win32::getDiskPath(CURI{L"file://./COM1"}), L"");
    EXPECT_FALSE(win32::isDevicePath(LR"(\\.\C:\a.ogg)"));
}

TEST(Paths, ListTheCharactersThatANameMayNotHave)
{
    String offending;
    EXPECT_TRUE(getPathes()->checkFileName(L"a b#%.ogg", offending));
    EXPECT_FALSE(getPathes()->checkFileName(L"a:b?c", offending));
    // The characters are added to what the string already holds: the second check below gets a
    // name without colon or question mark, yet its expected text still begins with these two from
    // the first.
    EXPECT_EQ(offending, L":, ?");
    EXPECT_FALSE(getPathes()->checkFileName(LR"("*/<>\|)", offending));
    EXPECT_EQ(offending, LR"(:, ?, ", *, /, <, >, \, |)");
}

TEST(Paths, AreTheSameLocationOnTheSameHostOnly)
{
    // The first location must be the second or lie below it. Case in paths and hosts, the query
    // and the fragment make no difference.
    for (const auto& [uri, location] : Pairs{{L"file:///c:/music/a.ogg", L"file:///C:/Music/"},
                                             {L"file:///C:/a.ogg?x=1", L"file:/C:/A.OGG#f"},
                                             {L"file://one/s/a", L"file://ONE/s/a"}})
        EXPECT_TRUE(getPathes()->isSameLocation(CURI(uri), CURI(location))) << uri;

    // The relation does not hold the other way round: a folder does not lie in its file. A match
    // must end at a whole name, so ab is not in a. The scheme is compared letter by letter, and a
    // URI without one does not even match itself.
    for (const auto& [uri, location] : Pairs{{L"file:///C:/Music/", L"file:///c:/music/a.ogg"},
                                             {L"file:///C:/ab", L"file:///C:/a"},
                                             {L"file://one/s/a", L"file://two/s/a"},
                                             {L"FILE:///a", L"file:///a"},
                                             {L"a", L"a"}})
        EXPECT_FALSE(getPathes()->isSameLocation(CURI(uri), CURI(location))) << uri;
}

// Decoded, the escaped separators of the first three lead out of the folder.
TEST(Paths, LieInAFolderOnlyAsTheyAreOpened)
{
    const CURI music{L"file:///C:/music/"};
    // Escapes are decoded before dot names are resolved: a%2F..%2F..%2Fb.ogg below music is
    // a\..\..\b.ogg, which is C:\b.ogg. With one step up less, as in a%5C..%5Cb.ogg, the file
    // stays in the folder.
    for (const wchar_t* uri : {L"file:///C:/music/../Windows/win.ini", L"file:///C:/music/..%2F..%2FWindows/win.ini",
                               L"file:///C:/music/a%2F..%2F..%2Fb.ogg", L"file:///C:/music/a%5C..%5C..%5Cb.ogg",
                               L"file:///C:/music%5C..%5Cb.ogg", L"file://host:x/C:/music/a.ogg"})
        EXPECT_FALSE(getPathes()->isSameLocation(CURI(uri), music)) << uri;
    for (const wchar_t* uri :
         {L"file:///C:/music/a/../b.ogg", L"file:///C:/music/a%5C..%5Cb.ogg", L"file:///C:/Windows/../music/b.ogg"})
        EXPECT_TRUE(getPathes()->isSameLocation(CURI(uri), music)) << uri;
    EXPECT_TRUE(getPathes()->isSameLocation(CURI(L"file:///C:/music/a%5C..%5Cb.ogg"), CURI(L"file:///C:/music/b.ogg")));
}

// Without its host, the rest of such a URI would be a path in the current folder.
TEST(Paths, OfAFileURIWhoseAuthorityCannotBeReadAreNone)
{
    // The ports are a letter, a number too large for 32 bits and nothing after the colon. The last
    // text has no scheme, yet its authority is held to the same rule.
    for (const wchar_t* text :
         {L"file://host:x/share/a.ogg", L"file://host:99999999999/x", L"file://host:/x", L"//host:x/share/a.ogg"}) {
        EXPECT_EQ(uriToPath(CURI{text}, false), L"") << text;
        EXPECT_EQ(win32::getDiskPath(CURI{text}), L"") << text;
    }
    // A port that can be read is left out of the path.
    EXPECT_EQ(uriToPath(CURI{L"file://host:80/share/a.ogg"}, false), LR"(\\host\share\a.ogg)");
}

TEST(Paths, ExpandAndCollapseEnvironmentVariables)
{
    const P<IPathes> pathes = createPathes();
    const String expanded = pathes->expandEnvironmentStrings(LR"(%SystemRoot%\a)");
    // The folder is taken from the environment, so the test holds wherever Windows is installed.
    EXPECT_EQ(expanded, String(_wgetenv(L"SystemRoot")) + L"\\a");
    EXPECT_EQ(pathes->unexpandEnvironmentStrings(expanded), LR"(%SystemRoot%\a)");

    EXPECT_EQ(support::descriptionOf<CError>([&] { pathes->expandEnvironmentStrings(padded(L"", 32000)); }),
              L"error expanding environmental string");
    // A text in which no variable's value is found throws instead of coming back unchanged.
    EXPECT_EQ(support::descriptionOf<CError>([&] { pathes->unexpandEnvironmentStrings(L"nothing known"); }),
              L"error unexpanding environmental string");
}

} // namespace
} // namespace lumo
