#include "filesystem/CFileSystem.h"

#include "filesystem/icons/IIconFactory.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/Win32Error.h"
#include "tests/filesystem/EnumTexts.h"
#include "tests/filesystem/VolumeLog.h"
#include "tests/support/FakeCall.h"
#include "tests/support/ScratchDisk.h"

#include <dbt.h>

namespace lumo::win32 {
namespace {

using namespace support;

class WindowsFileSystem : public ScratchDisk {
protected:
    P<IFileSystem> files = createFileSystem();
};

// Browsing

TEST_F(WindowsFileSystem, ServesFilesAndShellItems)
{
    EXPECT_TRUE(files->canHandle(CURI{L"FILE:///C:/a"}) && files->canHandle(CURI{L"ShellId:/"}));
    EXPECT_FALSE(files->canHandle(CURI{L"a"}) || files->isVirtual(at(L"a")));
    EXPECT_TRUE(files->getFileObject(CURI{L"shellid:/"})->isFolder());
    EXPECT_EQ(textsOf(files->getRootURIs()), Texts{L"shellid:/"});
    EXPECT_EQ(getIconFactory()->loadIcon(*files->getIconURI())->getSize(), (IconSize{16, 16}));

    const CURI foreign{L"http://host/a"};
    EXPECT_THROW(files->getFileObject(foreign), CURITypeNotSupportedError);
    EXPECT_THROW(files->getFolderCursor(foreign, nullString), CURITypeNotSupportedError);
    EXPECT_THROW(files->getAncestorURIs(foreign), CURITypeNotSupportedError);
    EXPECT_THROW(files->getVolumeForURI(foreign), CURITypeNotSupportedError);
}

TEST_F(WindowsFileSystem, AncestorsRunFromTheDesktopThroughTheComputerToTheItem)
{
    EXPECT_EQ(textsOf(files->getAncestorURIs(CURI{L"shellid:/"})), Texts{L"shellid:/"});

    const auto chain = textsOf(files->getAncestorURIs(CURI{L"file:///C:/windows"}));
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_TRUE(chain[1].startsWith(L"shellid:/1") && chain[1]->endsWith(L"/"));
    EXPECT_EQ(chain[2], L"file:///C:/");
    EXPECT_EQ(chain[3].toLower(), L"file:///c:/windows/");
}

// Volumes

TEST_F(WindowsFileSystem, FindsItsVolumesByIdAndByURI)
{
    const String id = files->getVolumeForURI(at(L""))->getId();
    EXPECT_EQ(std::ranges::count(textsOf(files->getVolumeIds(nullString)), id), 1);
    EXPECT_EQ(textsOf(files->getVolumeIds(L"file")), textsOf(files->getVolumeIds(nullString)));
    EXPECT_FALSE(files->getVolumeIds(L"FILE")->hasMore() || files->getVolumeIds(L"")->hasMore());
    EXPECT_EQ(files->getVolume(id)->getId(), id);
    EXPECT_THROW(files->getVolume(LR"(OSFS:C:\)"), CInvalidVolumeIDError);
    EXPECT_GT(files->getAvailableSpace(at(L"")), 0);
}

TEST_F(WindowsFileSystem, WithoutTheVolumeFunctionsAVolumeIsADriveOrAShare)
{
    const CFileSystem old{{.volumes = {}}};
    EXPECT_EQ(std::ranges::count(textsOf(old.getVolumeIds(nullString)), String{LR"(osfs:C:\)"}), 1);
    for (const auto& [uri, id] : {std::pair{L"file:///D:/a/b", LR"(osfs:D:\)"},
                                  {L"file://srv/share/a", LR"(osfs:\\srv\share\)"},
                                  {L"file://srv/share", LR"(osfs:\\srv\share\)"},
                                  {L"file://srv/", LR"(osfs:\\srv\)"}})
        EXPECT_EQ(old.getVolumeForURI(CURI{uri})->getId(), id);
    EXPECT_THROW(old.getVolumeForURI(CURI{L"file:///a"}), CURITypeNotSupportedError);
}

void broadcast(WPARAM event, DWORD deviceType, DWORD drives)
{
    DEV_BROADCAST_VOLUME volume{sizeof volume, deviceType, 0, drives, 0};
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), FakeCall{[](HWND window, LPARAM list) {
                          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
                          return TRUE;
                      }},
                      reinterpret_cast<LPARAM>(&windows));
    for (const HWND window : windows)
        SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
}

TEST_F(WindowsFileSystem, TellsItsListenersOfDrivesNewestFirstUntilTheyLeave)
{
    String log;
    VolumeLog a{L"a", log}, b{L"b", log};
    files->addVolumeListener(a);
    files->addVolumeListener(b);

    broadcast(DBT_DEVICEARRIVAL, DBT_DEVTYP_PORT, 1);
    broadcast(DBT_DEVICEREMOVEPENDING, DBT_DEVTYP_VOLUME, 1);
    broadcast(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 0x0600'0004);
    EXPECT_EQ(log, L"b+file:///C:/ a+file:///C:/ b+file:///Z:/ a+file:///Z:/ ");
    EXPECT_EQ(a.reporter, files.get());

    log = {};
    b.action = [&] {
        files->removeVolumeListener(a);
        files->removeVolumeListener(b);
        files = nullptr;
    };
    broadcast(DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_VOLUME, 3);
    EXPECT_EQ(log, L"b-file:///A:/ ");
}

// Copying

TEST_F(WindowsFileSystem, CopiesOverAFileOnlyWhenAsked)
{
    make({"a=new", "b=old"});
    EXPECT_EQ(descriptionOf<CFileError>([&] { files->copyFile(at(L"a"), at(L"b"), false, nullptr); }),
              L"Error copying file " + route(at(L"a"), at(L"b")) + L" (" + getWin32ErrorText(ERROR_FILE_EXISTS) +
                  L").");
    files->copyFile(at(L"a"), at(L"b"), true, nullptr);
    EXPECT_EQ(tree(), (Tree{"a=new", "b=new"}));

    EXPECT_THROW(files->copyFile(at(L"a/"), at(L"c"), true, nullptr), CInvalidArgError);
    EXPECT_THROW(files->copyFile(at(L"a"), CURI{}, true, nullptr), CInvalidArgError);
    EXPECT_THROW(files->copyFile(at(L"a"), CURI{L"dev:/a"}, true, nullptr), CMethodNotImplementedError);
}

TEST_F(WindowsFileSystem, ACopyThatFailsChangesNothing)
{
    make({"a=new", "Big=old", "d/c=kept"});
    ASSERT_TRUE(CreateHardLinkW(L"link", L"a", nullptr));
    const Tree before = tree();
    for (const auto& [from, to] : {std::pair{L"none", L"big"},
                                   {L"a", L"a"},
                                   {L"a", L"A"},
                                   {L"a", L"link"},
                                   {L"a", L"d"},
                                   {L"a", L"big%00x"},
                                   {L"a%00x", L"big"}}) {
        EXPECT_THROW(files->copyFile(at(from), at(to), true, nullptr), CFileError) << from << " to " << to;
        EXPECT_EQ(tree(), before);
    }
}

DWORD copyFlags;

/// As Windows does it: a cancelled copy deletes its destination.
BOOL WINAPI copyInOneStep(LPCWSTR from, LPCWSTR to, LPPROGRESS_ROUTINE progress, void* data, BOOL*, DWORD flags)
{
    copyFlags = flags;
    CopyFileW(from, to, FALSE);
    if (progress({.QuadPart = 1LL << 33}, {.QuadPart = 7}, {}, {}, 1, 0, nullptr, nullptr, data) == PROGRESS_CONTINUE)
        return TRUE;
    DeleteFileW(to);
    SetLastError(ERROR_REQUEST_ABORTED);
    return FALSE;
}

TEST_F(WindowsFileSystem, AListenerFollowsACopyAndMayStopIt)
{
    struct Thrower final : CObject, virtual ICopyProgressListener {
        bool onCopyProgress(int64_t, int64_t) override { throw CParseError(L"no"); }
        bool onFileCopyProgress(const String&, int64_t, int64_t) override { return true; }
    } thrower;
    ProgressLog follows{true}, cancels{false};
    CFileSystem reporting{{.copyFileEx = copyInOneStep}};
    make({"a=new", "b=old"});

    reporting.copyFile(at(L"a"), at(L"c"), false, &follows);
    EXPECT_EQ(follows.steps, (ProgressLog::Steps{{7, 1LL << 33}}));
    EXPECT_EQ(copyFlags, 9u);

    reporting.copyFile(at(L"a"), at(L"b"), true, &cancels);
    EXPECT_EQ(copyFlags, 8u);
    EXPECT_THROW(reporting.copyFile(at(L"a"), at(L"b"), true, &thrower), CParseError);
    EXPECT_EQ(tree(), (Tree{"a=new", "b=old", "c=new"}));
}

// Deleting

TEST_F(WindowsFileSystem, DeletesReadOnlyFilesAndWholeTrees)
{
    // Files of a device's name that another system wrote, which only the long form reaches.
    make({"a=", "e/", "t/a/b/c=", "t/a/d=", "t/a/nul.json=", "t/a/Aux .ogg=", "t/aa/x=kept", "t/ab=kept"});
    scratch.write(L"t\\a\\" + std::wstring(200, L'x') + L'\\' + std::wstring(200, L'y'), "");
    SetFileAttributesW(L"a", FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(L"t/a/b/c", FILE_ATTRIBUTE_READONLY);

    EXPECT_TRUE(files->deleteFile(CURI{L"a"}, false));
    EXPECT_TRUE(files->deleteEmptyFolder(at(L"e/"), false));
    EXPECT_TRUE(files->deleteFolder(at(L"t/a"), false));
    EXPECT_EQ(tree(), (Tree{"t/aa/x=kept", "t/ab=kept"}));
}

TEST_F(WindowsFileSystem, DeletesNothingThatTheURIDoesNotName)
{
    make({"a=", "t/b=", "t/nul.json="});
    for (const auto operation :
         {&IFileSystem::deleteFile, &IFileSystem::deleteEmptyFolder, &IFileSystem::deleteFolder}) {
        for (const CURI& uri : {CURI{}, CURI{L"file:///"}, CURI{L"file:"}, CURI{L"dev:a"}, at(L"none"), at(L"none/a"),
                                at(L"*"), at(L"%3F"), at(L"a%00b"), at(L"t%00/"), at(L"t/*/"), at(L"t/..."),
                                at(L"t/%20"), at(L"t/.%20/"), at(L"t/nul.json"), at(L"t/nul")}) {
            for (const bool undoable : {false, true})
                EXPECT_FALSE(((*files).*operation)(uri, undoable)) << UTF8Text(uri.toString()).view();
        }
    }
    EXPECT_FALSE(CFileSystem::removeTree(L""));
    EXPECT_EQ(tree(), (Tree{"a=", "t/b=", "t/nul.json="}));
}

TEST_F(WindowsFileSystem, ExplainsWhatItCannotDelete)
{
    make({"t/a="});
    SetFileAttributesW(L"t/a", FILE_ATTRIBUTE_READONLY);
    const KernelHandle inUse = lock(L"t/a");
    EXPECT_EQ(descriptionOf<CError>([&] { files->deleteFile(CURI{L"t/a"}, false); }),
              LR"(Error deleting the file 't\a' ()" + getWin32ErrorText(ERROR_SHARING_VIOLATION) + L").");
    EXPECT_TRUE(GetFileAttributesW(L"t/a") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(descriptionOf<CError>([&] { files->deleteEmptyFolder(CURI{L"t"}, false); }),
              L"Error deleting the folder 't' (" + getWin32ErrorText(ERROR_DIR_NOT_EMPTY) + L").");
    EXPECT_THROW(files->deleteFolder(at(L"t/"), false), CError);
}

TEST_F(WindowsFileSystem, NeverEntersAJunction)
{
    const FakeCall withJunctions{[](LPCWSTR path) -> DWORD {
        return GetFileAttributesW(path) |
               (std::wstring_view{path}.ends_with(L"link") ? FILE_ATTRIBUTE_REPARSE_POINT : 0);
    }};
    make({"t/link/precious=", "t/own=", "u/link/"});

    // Not being a real one, it cannot go while it has something in it.
    EXPECT_THROW(CFileSystem::removeTree(L"t", withJunctions), CError);
    EXPECT_THROW(CFileSystem::removeTree(LR"(t\link\)", withJunctions), CError);
    EXPECT_TRUE(CFileSystem::removeTree(L"u", withJunctions));
    EXPECT_EQ(tree(), Tree{"t/link/precious="});
}

TEST_F(WindowsFileSystem, RecyclesOneAbsolutePath)
{
    static std::wstring list;
    CFileSystem refused{{.shellFileOperation = FakeCall{[](SHFILEOPSTRUCTW* request) {
                             EXPECT_EQ(request->wFunc, UINT{FO_DELETE});
                             EXPECT_EQ(request->fFlags, 0x454);
                             list.assign(request->pFrom, wcslen(request->pFrom) + 2);
                             return 120;
                         }}}};
    make({"a=", "t/b="});
    EXPECT_EQ(descriptionOf<CError>([&] { refused.deleteFolder(CURI{L"t/"}, true); }),
              LR"(Error deleting the file 't\' (shell error 120).)");
    EXPECT_EQ(list, scratch.path(L"t") + L'\0' + L'\0');

    EXPECT_TRUE(files->deleteFile(at(L"a"), true) && files->deleteFolder(at(L"t/"), true));
    EXPECT_EQ(tree(), Tree{});
}

// Creating

TEST_F(WindowsFileSystem, CreatesFoldersWithTheirParents)
{
    EXPECT_TRUE(files->createFolder(at(L"a/b/"), true));
    EXPECT_TRUE(files->createFolder(at(L"c/d"), false));
    EXPECT_FALSE(files->createFolder(at(L"a/b/"), false));
    EXPECT_EQ(descriptionOf<CError>([&] { files->createFolder(CURI{L"a/b"}, true); }),
              L"Error creating the folder 'a/b' (" + getWin32ErrorText(ERROR_ALREADY_EXISTS) + L").");
    for (const CURI& uri : {CURI{L"e"}, CURI{L"dev:/e/f/"}, at(L"e%00/f/")})
        EXPECT_THROW(files->createFolder(uri, false), CError);
    EXPECT_EQ(tree(), (Tree{"a/b/", "c/d/"}));
}

TEST_F(WindowsFileSystem, OnlyADrivesRootIsNotCreated)
{
    EXPECT_TRUE(files->createFolder(CURI{L"file:///C:/"}, true));
    EXPECT_TRUE(files->createFolder(CURI{L"file:///Q:/"}, false));
    EXPECT_THROW(files->createFolder(CURI{L"file:///Q:/"}, true), CError);

    const CURI inRoot{L"file:///C:/" + at(L"").getName()};
    EXPECT_TRUE(files->createFolder(inRoot, true));
    EXPECT_TRUE(files->deleteEmptyFolder(inRoot, false));
}

} // namespace
} // namespace lumo::win32
