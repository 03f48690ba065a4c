/*
 * Tests file objects and cursors that get their data from the shell instead of the file system.
 * Some tests use the real shell with a scratch folder, the desktop or drive C; others bind a
 * cursor to a FakeShellFolder to control attributes, names, icons and errors. A cursor moves to an
 * entry before that entry can be read, and size, times and icons are kept once they have been
 * asked for. Items on disk can be changed, while virtual ones are read-only and have no size.
 */
#include "filesystem/shell/ShellObjects.h"

#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/CShellFolderCursor.h"
#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/text/format/CStringFormat.h"
#include "io/uri/IPathes.h"
#include "tests/filesystem/shell/FakeShellFolder.h"
#include "tests/filesystem/shell/ShellSupport.h"
#include "tests/support/Errors.h"
#include "tests/support/ScratchFolder.h"

using namespace lumo;
using namespace lumo::win32;
using namespace support;

namespace {

class ShellObjects : public ComTest {
protected:
    // An empty name gives the scratch folder itself, and a backslash at the end gives a folder's
    // URI.
    P<IURI> uriOf(const wchar_t* name) const { return pathToURI(scratch.path(name).c_str()); }

    P<IFileObject> shellObjectOf(const wchar_t* name) const
    {
        // Goes from path to item list to "shellid:" URI, so the object is opened by its list
        // although the item lies on disk.
        return createShellFileObject(*createShellIdURI(*pathToItemIDList(scratch.path(name).c_str()), false));
    }

    /// A place of which the real shell knows nothing.
    static P<CItemIDList> nowhere() { return listOf(L"/1f0000112233445566778899aabbccddeeff"); }

    ScratchFolder scratch;
};

} // namespace

TEST_F(ShellObjects, CursorListsADiskFolder)
{
    // Hidden files must be listed too, and the '#' must come out escaped in the URI.
    SetFileAttributesW(scratch.write(L".a#1.ini", "12345").c_str(), FILE_ATTRIBUTE_HIDDEN);
    scratch.write(LR"(sub\b.ini)", "b");

    int files = 0, folders = 0;
    for (const auto cursor = createShellFolderCursor(*uriOf(L"")); cursor->moveNext();) {
        EXPECT_FALSE(cursor->getTypeName().isNull());
        if (cursor->isFile()) {
            ++files;
            EXPECT_EQ(cursor->getURI()->toString(), uriOf(L".a#1.ini")->toString());
            EXPECT_EQ(cursor->getSize(), 5);
            EXPECT_EQ(cursor->getFlags(), 1);
            // Opening a file as a folder has to fail without disturbing the cursor, which goes on
            // to its next entry.
            EXPECT_EQ(descriptionOf<CError>([&] { cursor->openChildCursor(); }), L"Error binding to shell folder.");
        } else {
            ++folders;
            EXPECT_EQ(cursor->getName(), L"sub");
            EXPECT_EQ(cursor->getURI()->toString(), uriOf(L"sub\\")->toString());
            // A folder on disk has size 0, unlike a virtual one, which has -1.
            EXPECT_EQ(cursor->getSize(), 0);
            const auto child = cursor->openChildCursor();
            ASSERT_TRUE(child->moveNext());
            EXPECT_EQ(child->getURI()->getName(), L"b.ini");
        }
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(folders, 1);
    EXPECT_THROW(createShellFolderCursor(CURI{L"http://example.org/"}), CURITypeNotSupportedError);
}

TEST_F(ShellObjects, ItemsOnDiskCanBeChanged)
{
    const std::wstring path = scratch.write(L"a.ini", "a");
    const P<IFileObject> file = shellObjectOf(L"a.ini");
    // Opened while the file exists but not asked for anything until it has been deleted.
    const P<IFileObject> gone = shellObjectOf(L"a.ini");
    EXPECT_GT(file->getLastWriteTime(), 0);

    constexpr int64_t time = 3'500'000'000'000'000;
    file->setCreationTime(time);
    EXPECT_EQ(file->getCreationTime(), time);
    file->setFlags(2);
    EXPECT_EQ(file->getFlags(), 2);
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY);

    // Windows won't delete a read-only file, so the flag set above has to go first.
    file->setFlags(0);
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    // This object had already read its data and still knows the size. The other reads for the
    // first time now, finds no file and answers -1.
    EXPECT_EQ(file->getSize(), 1);
    EXPECT_EQ(gone->getSize(), -1);
    EXPECT_EQ(gone->getLastAccessTime(), -1);
}

TEST_F(ShellObjects, TheDesktopIsTheRootAndHoldsVirtualItems)
{
    const P<IFileObject> desktop = createShellFileObject(CURI{L"shellid:/"});
    EXPECT_TRUE(desktop->getType() == FileObjectType::folder && desktop->hasSubFolders() &&
                desktop->isFileSystemAncestor());
    EXPECT_EQ(desktop->getName(), L"Desktop");
    EXPECT_EQ(desktop->getURI()->toString(), L"shellid:/");
    EXPECT_TRUE(getIconFactory()->loadIcon(*desktop->getIconURI(false)));
    // Compares with the text of an error made for the same name, so the wording itself isn't fixed
    // here.
    EXPECT_EQ(descriptionOf<CReadOnlyError>([&] { desktop->setFlags(0); }),
              CReadOnlyError(L"desktop").getDescription());

    const String computer = getSpecialFolderURI(CSIDL_DRIVES)->toString();
    const auto cursor = createShellFolderCursor(*desktop->getURI());
    // Moves on until the computer folder is current. The order of the desktop's items doesn't
    // matter, and the test stops if the cursor ends without finding it.
    do
        ASSERT_TRUE(cursor->moveNext());
    while (cursor->getURI()->toString() != computer);
    EXPECT_EQ(cursor->getSize(), -1);
    EXPECT_EQ(descriptionOf<CReadOnlyError>([&] { cursor->setCreationTime(0); }),
              CReadOnlyError(computer).getDescription());
    EXPECT_TRUE(cursor->openChildCursor()->moveNext());
}

TEST_F(ShellObjects, CursorReadsAttributesAndSkipsWhatHasNone)
{
    // The second item is neither a folder nor in the file system and the third has no name, so
    // both are skipped. The ids keep their positions, which is why "archive" is 03.
    FakeShellFolder fake{{{SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HIDDEN, L"disks"},
                          {SFGAO_CANCOPY, L"nothing"},
                          {SFGAO_FOLDER, nullptr},
                          {SFGAO_FOLDER | SFGAO_BROWSABLE | SFGAO_FILESYSANCESTOR | SFGAO_READONLY, L"archive"},
                          {SFGAO_FOLDER | SFGAO_FILESYSTEM, LR"(C:\)"}}};
    CShellFolderCursor cursor{fake.bindAt(*listOf(L"/aa"))};
    // Before the first moveNext() there is no entry, so there is no icon and nothing to open.
    EXPECT_FALSE(cursor.getIconURI(false));
    EXPECT_THROW(cursor.openChildCursor(), CError);

    // Type, sub-folders, ancestor of the file system, flags.
    for (const String expected :
         {L"disks shellid:/aa/00/ 1111", L"archive shellid:/aa/03 0002", LR"(C:\ file:///C:/ 1100)"}) {
        ASSERT_TRUE(cursor.moveNext());
        EXPECT_EQ(formatString(L"%s %s %d%d%d%d", cursor.getName(), cursor.getURI()->toString(),
                               static_cast<int32_t>(cursor.getType()), +cursor.hasSubFolders(),
                               +cursor.isFileSystemAncestor(), cursor.getFlags()),
                  expected);
    }
    EXPECT_FALSE(cursor.moveNext());
    // Running past the end leaves the last entry readable.
    EXPECT_EQ(cursor.getName(), LR"(C:\)");

    for (const HRESULT result : {E_ACCESSDENIED, S_FALSE}) {
        FakeShellFolder unlisted{fake.items};
        unlisted.enumerationResult = result;
        // Both a refused and an empty enumeration look like a folder without entries. The cursor
        // is a temporary, so its references are returned before the fake is destroyed.
        EXPECT_FALSE(CShellFolderCursor{unlisted.bindAt({})}.moveNext());
    }
}

TEST_F(ShellObjects, AskTheFolderForIconsThatTheShellLacksAndOnlyOnce)
{
    FakeShellFolder fake{{{SFGAO_FOLDER, L"a", 7}, {SFGAO_FOLDER, L"b", -1, LR"(C:\b.dll)"}, {SFGAO_FOLDER, L"c"}}};
    // The real shell finds no icon for items in this place, so the request reaches the fake.
    CShellFolderCursor cursor{fake.bindAt(*nowhere())};
    const auto icon = [&](bool open) {
        const P<IURI> uri = cursor.getIconURI(open);
        return uri ? uri->toString() : L"none";
    };

    // The system index goes from 7 to 8 for an open folder, but the fake's icon file has the same
    // index 4 for both.
    const wchar_t* const icons[][2] = {
        {L"winsysicon:7", L"winsysicon:8"}, {L"iconfile:///C:/b.dll#4", L"iconfile:///C:/b.dll#4"}, {L"none", L"none"}};
    for (const auto& variants : icons) {
        cursor.moveNext();
        // Four questions lead to two requests, one for the closed and one for the open icon. That
        // holds for the third item too, so the answer that there is none is also remembered.
        fake.iconRequests = 0;
        for (const bool open : {false, true, false, true})
            EXPECT_EQ(icon(open), String(variants[open]));
        EXPECT_EQ(fake.iconRequests, 2);
    }
}

TEST_F(ShellObjects, LongPathsAreTriedAgainInTheirShortForm)
{
    // By the path that the item stands for: the lists themselves also hold the folders' access times, which other
    // programs may change between two parses.
    const String path = scratch.path().c_str();
    EXPECT_EQ(getShellPath(pathToItemIDList(LR"(\\?\)" + path)->get()), path);
    EXPECT_EQ(getShellPath(pathToItemIDList(path)->get()), path);

    // The fake refuses to parse names with E_NOTIMPL, 0x80004001, which is -2147467263 as a signed
    // number. The message names the rewritten path, where "\\?\UNC\" has become "\\", so the last
    // attempt was made with the short form.
    FakeShellFolder fake{{}};
    EXPECT_EQ(descriptionOf<CError>([&] { fake.bindAt({})->parseDisplayName(nullptr, LR"(\\?\UNC\srv\a)"); }),
              LR"(Error obtaining ITEMIDLIST from path or name:\\srv\a result:-2147467263)");
}

TEST_F(ShellObjects, FilesFoldersAndDrivesHaveIcons)
{
    scratch.write(L"a.ini", "a");
    for (const P<IURI>& uri : {uriOf(L"a.ini"), uriOf(L""), pathToURI(LR"(C:\)")}) {
        const P<IURI> icon = getFileIconURI(*uri, false);
        ASSERT_TRUE(icon) << UTF8Text(uri->toString()).view();
        EXPECT_GT(getIconFactory()->loadIcon(*icon)->getSize().width, 0);
    }
    EXPECT_FALSE(getFileIconURI(*uriOf(L"missing"), false));
    // The zero would end the path at a.ini, which exists. The result must be null, not the icon of
    // that file or of an .exe.
    EXPECT_FALSE(getFileIconURI(CURI{uriOf(L"a.ini")->toString() + L"%00.exe"}, false));
}
