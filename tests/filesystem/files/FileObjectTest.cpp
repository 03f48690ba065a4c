/*
 * Builds a small tree on disk for each test and checks that single file objects and folder cursors
 * report it correctly. The fixture's constructor makes the tree before the test body runs, and the
 * tests reach it through URIs from at(), while some also call Windows directly with the same
 * relative paths to compare or to interfere. The two kinds of object differ in failure: a file
 * object throws when its item can't be found, whereas a cursor returns false from moveNext() and
 * tells the reason through hasFailed().
 */
#include "filesystem/files/CFileSystemFileObject.h"
#include "filesystem/files/CFileSystemFolderCursor.h"
#include "filesystem/types/IFileTypesManager.h"
#include "system/time/CFileTimes.h"
#include "tests/support/ScratchDisk.h"

namespace lumo::win32 {
namespace {

using namespace support;

class FileObjects : public ScratchDisk {
protected:
    // The first name holds a space, '#' and a literal "%41". Its URI has "%2541", which must be
    // decoded once to "%41"; a second decoding would give "A" and name another file.
    FileObjects() { make({"d/a #%41.ini=hello", "d/b.ogg=", "d/sub/c=", "empty/"}); }

    /// The URIs of the entries, relative to the scratch folder.
    Tree list(IFileObjectCursor& cursor) const
    {
        Tree uris;
        // Cuts off as many characters as the scratch folder's own URI has, so the expected trees
        // don't depend on where that folder lies.
        while (cursor.moveNext())
            uris.emplace(UTF8Text(cursor.getURI()->toString().substring(at(L"").toString().getLength())).view());
        return uris;
    }
};

TEST_F(FileObjects, DescribeAFileAndAFolder)
{
    const CURI uri = at(L"d/a%20%23%2541.ini");
    const CFileSystemFileObject file{uri};
    EXPECT_EQ(file.getName(), L"a #%41.ini");
    EXPECT_EQ(file.getSize(), 5);
    EXPECT_EQ(file.getType(), FileObjectType::file);
    EXPECT_TRUE(file.isFile() && !file.hasSubFolders() && !file.isFileSystemAncestor());
    // The file object counts time in units a thousand times finer than makeWin32FileTimes() does,
    // so the last three digits are dropped before comparing.
    EXPECT_EQ(file.getLastWriteTime() / 1000, makeWin32FileTimes(uri)->getLastWriteTime());
    EXPECT_EQ(file.getTypeName(), getFileTypesManager()->getFileTypeForExtension(L".ini")->getName());

    const CFileSystemFileObject folder{at(L"d/sub/")};
    EXPECT_EQ(folder.getName(), L"sub");
    EXPECT_EQ(folder.getType(), FileObjectType::folder);
}

TEST_F(FileObjects, NeverAnswerForAnotherItem)
{
    // Two of these would find the existing d/b.ogg if passed on unchecked: "*.ogg" as a search
    // pattern, and "%00x" because a C string ends at the zero.
    for (const CURI& uri : {at(L"d/none"), at(L"none/a"), at(L"d/*.ogg"), at(L"d/b.ogg%00x"), CURI{L"file:///"}})
        EXPECT_THROW(CFileSystemFileObject{uri}, CFileNotFoundError) << UTF8Text(uri.toString()).view();
}

TEST_F(FileObjects, ADriveIsAFolderWithoutASize)
{
    const CFileSystemFileObject drive{CURI{L"file:///C:/"}};
    EXPECT_TRUE(drive.isFolder());
    EXPECT_TRUE(drive.getName() == L"C:" || drive.getName()->endsWith(L" (C:)"));
    EXPECT_EQ(drive.getSize(), -1);
    EXPECT_THROW(CFileSystemFileObject{CURI{L"file:///Q:/"}}, CFileNotFoundError);
}

TEST_F(FileObjects, ChangeTheirRecordOnlyWithTheFile)
{
    CFileSystemFileObject file{at(L"d/b.ogg")};
    // The final 1 would be lost if the time were rounded to a whole thousand.
    file.setCreationTime(3'800'000'000'000'001);
    EXPECT_EQ(file.getCreationTime(), 3'800'000'000'000'001);

    file.setFlags(fileFlags::readOnly);
    EXPECT_EQ(file.getFlags(), 2);
    EXPECT_EQ(GetFileAttributesW(L"d/b.ogg"), DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE});
    // Flags replace the earlier ones instead of adding to them. Clearing read-only also matters
    // below, since Windows refuses to delete a read-only file.
    file.setFlags(fileFlags::hidden);
    EXPECT_FALSE(GetFileAttributesW(L"d/b.ogg") & FILE_ATTRIBUTE_READONLY);

    ASSERT_TRUE(DeleteFileW(L"d/b.ogg"));
    EXPECT_THROW(file.setFlags(3), CFileNotFoundError);
    EXPECT_THROW(file.setCreationTime(0), CFileNotFoundError);
    // A failed change must leave the record as it was: 1 is the hidden flag set above, not the 3
    // just tried.
    EXPECT_EQ(file.getFlags(), 1);
    EXPECT_EQ(file.getCreationTime(), 3'800'000'000'000'001);
}

TEST_F(FileObjects, ACursorsEntriesLieInsideItsFolder)
{
    for (const wchar_t* folder : {L"d/", L"d"}) {
        CFileSystemFolderCursor cursor{at(folder), nullString};
        EXPECT_EQ(list(cursor), (Tree{"d/a%20%23%2541.ini", "d/b.ogg", "d/sub/"}));
        EXPECT_FALSE(cursor.moveNext() || cursor.hasFailed() || cursor.getURI());
        EXPECT_THROW(cursor.setFlags(0), CNoSuchObjectError);
    }
}

TEST_F(FileObjects, ACursorTellsAnEmptyFolderFromOneThatItCannotRead)
{
    const std::tuple<CURI, const wchar_t*, bool> cases[] = {
        {at(L"empty/"), L"", false},    {at(L"d/"), L"*.wav", false},    {at(L"none/"), L"", true},
        {at(L"d/"), LR"(sub\c)", true}, {at(L"d/"), L"sub/*", true},     {at(L"d/sub/"), L"..", true},
        {at(L"d/sub/"), L".", true},    {at(L"d/b.ogg%00/"), L"", true}, {CURI{L"file:///"}, L"", true}};
    for (const auto& [folder, pattern, fails] : cases) {
        CFileSystemFolderCursor cursor{folder, pattern};
        EXPECT_FALSE(cursor.moveNext());
        EXPECT_EQ(cursor.hasFailed(), fails) << UTF8Text(folder.toString()).view();
    }
}

TEST_F(FileObjects, ACursorOpensFoldersAndKeepsAnIconForOneEntry)
{
    CFileSystemFolderCursor folders{at(L"d/"), L"s*"};
    ASSERT_TRUE(folders.moveNext());
    EXPECT_EQ(list(*folders.openChildCursor()), Tree{"d/sub/c"});

    CFileSystemFolderCursor files{at(L"d/"), L"*.???"};
    // Stops at the first entry that is not a folder, in case the pattern also matches "sub". The
    // second file is left for the moveNext() below.
    while (files.moveNext() && files.isFolder()) {
    }
    EXPECT_EQ(descriptionOf<CError>([&] { files.openChildCursor(); }), L"The file object is not a folder.");
    const P<IURI> icon = files.getIconURI(false);
    ASSERT_TRUE(icon);
    // The icon's URI is kept while the cursor stays on its entry and given up when it moves on.
    EXPECT_EQ(files.getIconURI(false), icon);
    ASSERT_TRUE(files.moveNext());
    EXPECT_NE(files.getIconURI(false), icon);
}

} // namespace
} // namespace lumo::win32
