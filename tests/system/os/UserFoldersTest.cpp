#include "system/os/UserFolders.h"

#include "foundation/text/format/CStringFormat.h"
#include "io/uri/IPathes.h"
#include "system/ISystem.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

namespace lumo::win32 {
namespace {

/// A Windows that knows no folder but the one in the registry value `known`, and notes each question.
class UserFolderSearch : public testing::Test {
protected:
    std::nullptr_t note(const String& question)
    {
        asked += question + L", ";
        return nullptr;
    }

    /// The questions, then the answer.
    String trace(const P<IURI>& answer) { return std::exchange(asked, {}) + (answer ? answer->toString() : L"null"); }

    String asked;
    String known;
    const UserFolders folders{[this](int32_t csidl) { return note(formatString(L"%02X", csidl)); },
                              [this](int32_t csidl) { return note(formatString(L"id %02X", csidl)); },
                              [this](const wchar_t* name) { return note(name), known == name ? LR"(D:\x)" : nullptr; },
                              [this] { return note(L"drive"); }};
};

TEST_F(UserFolderSearch, FallsBackStepByStep)
{
    EXPECT_EQ(trace(folders.getAppData()), L"1C, Local AppData, AppData, drive, null");
    EXPECT_EQ(trace(folders.getDesktop()), L"10, Desktop, null");
    EXPECT_EQ(trace(folders.getDocuments(FolderKind::network)), L"12, 05, Personal, drive, null");
    for (const int32_t kind : {0, 4, 12, -1})
        EXPECT_EQ(trace(folders.getDocuments(FolderKind{kind})), L"05, Personal, drive, null");
    EXPECT_EQ(trace(folders.getSpecial(FolderKind::profile)), L"id 28, id 05, null");
    EXPECT_EQ(trace(folders.getSpecial(FolderKind::commonMusic)), L"35, id 05, null");
    EXPECT_EQ(trace(folders.getSpecial(FolderKind::network)), L"id 05, null");

    known = L"Local AppData";
    EXPECT_EQ(trace(folders.getAppData()), L"1C, Local AppData, file:///D:/x/");
    known = L"Personal";
    EXPECT_EQ(trace(folders.getDocuments(FolderKind::music)), L"0D, 05, Personal, file:///D:/x/");
}

TEST(UserFoldersOfThisMachine, ComeFromTheShellAndAgreeWithTheRegistry)
{
    const ISystem& system = *getSystem();
    EXPECT_TRUE(system.isFolder(*system.getAppDataFolder()) && system.isFolder(*system.getDesktopFolder()));
    EXPECT_TRUE(system.getSpecialFolder(FolderKind::profile)->isScheme(L"shellid"));
    EXPECT_TRUE(system.getDocumentsFolder(FolderKind::computer)->isScheme(L"shellid"));

    const UserFolders machine = UserFolders::ofThisMachine();
    EXPECT_EQ(uriToPath(*system.getAppDataFolder(), false), machine.askRegistry(L"Local AppData") + L"\\");
    EXPECT_FALSE(machine.findLastResort());
    EXPECT_EQ(readRegistryString(HKEY_CURRENT_USER, L"No such key", L"a", L"default"), L"default");
    EXPECT_EQ(findFirstFixedDriveURI()->toString(), L"file:///C:/");
}

} // namespace
} // namespace lumo::win32
