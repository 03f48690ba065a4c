#include "filesystem/CFileSystemManager.h"

#include "filesystem/shell/CItemIDList.h"
#include "filesystem/shell/ShellIdURI.h"
#include "filesystem/shell/ShellObjects.h"
#include "foundation/errors/ObjectErrors.h"
#include "tests/filesystem/VolumeLog.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/ScratchDisk.h"

namespace lumo {
namespace {

using namespace support;

class FileSystemManager : public testing::Test {
protected:
    const P<FakeDevice> older = makeObject<FakeDevice>();
    const P<FakeDevice> newer = makeObject<FakeDevice>();
    P<IFileSystemManager> manager = makeObject<CFileSystemManager>();
    const CURI uri{L"dev:/a"};
};

TEST_F(FileSystemManager, ServesNothingByItself)
{
    EXPECT_FALSE(manager->canHandle(uri) || manager->canHandleVolumeId(L"dev:1") || manager->isFile(uri));
    EXPECT_FALSE(manager->deleteFile(uri, false) || manager->getVolumeIds(nullString)->hasMore());
    EXPECT_THROW(manager->getFileObject(uri), CURITypeNotSupportedError);
    EXPECT_THROW(manager->getVolume(L"dev:1"), CInvalidVolumeIDError);
    EXPECT_THROW(manager->getFileSize(uri), CFileNotFoundError);
}

TEST_F(FileSystemManager, BrowsesTheNewestAndChangesTheOldest)
{
    manager->addFileSystem(older);
    manager->addFileSystem(newer);
    manager->getVolumeForURI(uri);
    manager->getVolume(L"dev:1");
    manager->getAvailableSpace(uri);
    manager->getAncestorURIs(uri);
    manager->getFolderCursor(uri, nullString);
    manager->getShellFolderCursor(uri);
    manager->getFileObject(uri);
    manager->isVirtual(uri);
    manager->getFileInformation(uri);
    manager->deleteFile(uri, true);
    manager->deleteEmptyFolder(uri, false);
    manager->deleteFolder(uri, false);
    manager->createFolder(uri, false);
    EXPECT_EQ(newer->calls, "volumeFor volume space ancestors cursor shellCursor object ");
    EXPECT_EQ(older->calls, "virtual information recycleFile deleteEmpty deleteTree create ");

    EXPECT_EQ(takeRest(*manager->getRootURIs()), (std::vector<PC<IBase>>{older, newer}));
    manager->removeFileSystem(older);
    const auto ids = takeRest(*manager->getVolumeIds(L"scheme"));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(String{dynamicCast<IString>(ids[0])}, L"scheme");
}

TEST_F(FileSystemManager, ListensExactlyWhileItHasListeners)
{
    String log;
    VolumeLog a{L"a", log};
    manager->addFileSystem(older);
    EXPECT_TRUE(older->listeners.empty());
    manager->addVolumeListener(a);
    VolumeLog* b = [&] {
        const auto owned = makeObject<VolumeLog>(L"b", log);
        manager->addVolumeListenerRef(*owned);
        return owned.get();
    }();
    manager->addFileSystem(newer);
    ASSERT_EQ(older->listeners.size(), 1u);
    ASSERT_EQ(newer->listeners, older->listeners);

    newer->listeners[0]->volumeArrived(*newer, uri);
    EXPECT_EQ(a.reporter, manager.get());
    manager->removeFileSystem(newer);
    EXPECT_TRUE(newer->listeners.empty());

    b->action = [&] {
        manager->removeVolumeListener(*b);
        manager->removeVolumeListener(a);
    };
    older->listeners[0]->volumeRemoved(*older, uri);
    EXPECT_EQ(log, L"b+dev:/a a+dev:/a b-dev:/a ");
    EXPECT_TRUE(older->listeners.empty());

    manager->addVolumeListener(a);
    manager = nullptr;
    EXPECT_TRUE(older->listeners.empty());
}

class ManagedFiles : public ScratchDisk {
protected:
    String moveFolderError(const IURI& source, const IURI& destination, bool overwrite = true)
    {
        return descriptionOf<CFileError>([&] { manager.moveFolder(source, destination, overwrite); })
            .replaceAll(route(source, destination), L"...");
    }

    PluggedDevice device;
    IFileSystemManager& manager = *getFileSystemManager();
};

TEST_F(ManagedFiles, TheFormOfAURISaysWhetherAFolderIsMeant)
{
    make({"d/a=abc"});
    EXPECT_TRUE(manager.isFile(at(L"d/a")) && manager.isFolder(at(L"d/")));
    EXPECT_FALSE(manager.isFile(at(L"d/a/")) || manager.isFile(at(L"d")));
    EXPECT_FALSE(manager.isFolder(at(L"d")) || manager.isFolder(at(L"d/a/")));
    EXPECT_EQ(manager.getFileSize(at(L"d/a")), 3);
    EXPECT_THROW(manager.getFileSize(at(L"d")), CFileNotFoundError);
    EXPECT_TRUE(manager.getFileTimes(at(L"d")));
    EXPECT_THROW(manager.getFileTimes(at(L"d/")), CFileNotFoundError);
    EXPECT_THROW(manager.moveFileSimple(at(L"d/"), at(L"e"), true), CInvalidArgError);
    EXPECT_THROW(manager.moveFolder(at(L"d/"), at(L"e"), true), CInvalidArgError);

    device->items = {{L"/a", ""}};
    const P<IFileTimes> times = manager.getFileTimes(CURI{L"dev:/a"});
    EXPECT_EQ(std::tuple(times->getCreationTime(), times->getLastAccessTime(), times->getLastWriteTime()),
              std::tuple(1, 0, 3));
}

TEST_F(ManagedFiles, MovesAFileThroughStreamsAndRecyclesTheSource)
{
    const std::string content(70000, 'x');
    device->items = {{L"/a", content}};
    make({"b=old"});
    ProgressLog progress{true};
    EXPECT_TRUE(manager.moveFile(CURI{L"dev:/a"}, at(L"b"), true, &progress));
    EXPECT_EQ(progress.steps, (ProgressLog::Steps{{65536, 70000}, {70000, 70000}}));
    EXPECT_TRUE(tree() == Tree{"b=" + content});
    EXPECT_EQ(device->calls, "recycleFile ");
}

TEST_F(ManagedFiles, ARefusedFailedOrCancelledMoveOfAFileLosesNothing)
{
    device->items = {{L"/a", "new"}};
    make({"b=old"});
    const CURI source{L"dev:/a"};
    EXPECT_EQ(descriptionOf<CFileError>([&] { manager.moveFileSimple(source, at(L"b"), false); }),
              L"Error copying file " + route(source, at(L"b")) + L". The file already exists.");
    EXPECT_THROW(manager.moveFileSimple(CURI{L"dev:/none"}, at(L"b"), true), CFileNotFoundError);
    EXPECT_TRUE(descriptionOf<CFileError>([&] { manager.moveFileSimple(source, source, true); })->endsWith(L"exists."));
    EXPECT_THROW(manager.moveFileSimple(at(L"b"), at(L"B"), true), CFileError);

    ProgressLog cancels{false};
    EXPECT_FALSE(manager.moveFile(source, at(L"b"), true, &cancels));
    EXPECT_FALSE(manager.moveFile(source, at(L"c"), true, &cancels));
    EXPECT_EQ(tree(), Tree{"b=old"});
    EXPECT_EQ(device->items.size(), 1u);
}

// Through the disk streams, which Windows would have read "a." and "a " as "a".
TEST_F(ManagedFiles, StreamsEachFileOfADiskByItsOwnName)
{
    scratch.write(L"a", "old");
    device->items = {{L"/x", "new"}, {L"/z", "newer"}};
    EXPECT_TRUE(manager.moveFileSimple(CURI{L"dev:/x"}, at(L"a."), false));
    EXPECT_TRUE(manager.moveFileSimple(CURI{L"dev:/z"}, at(L"a%20"), true));
    EXPECT_EQ(tree(), (Tree{"a=old", "a =newer", "a.=new"}));
    EXPECT_TRUE(device->items.empty());
}

TEST_F(ManagedFiles, MovesAFolderInPlaceOfAnother)
{
    make({"s/a #%41=1", "s/sub/b=2", "s/empty/", "d/old=0"});
    EXPECT_EQ(moveFolderError(at(L"s/"), at(L"d/"), false), L"Error moving folder .... The folder already exists.");
    EXPECT_TRUE(manager.moveFolder(at(L"s/"), at(L"d/"), true));
    EXPECT_EQ(tree(), (Tree{"d/a #%41=1", "d/sub/b=2", "d/empty/"}));
}

TEST_F(ManagedFiles, RefusesToMoveAFolderInPlaceOfOneThatItCannotSetAside)
{
    make({"s/a=1"});
    for (const CURI& source : {CURI{L"dev:/s/"}, at(L"s/")}) {
        device->items = {{L"/s/", ""}, {L"/s/a", "1"}, {L"/d/", ""}, {L"/d/old", "0"}};
        EXPECT_EQ(moveFolderError(source, CURI{L"dev:/d/"}), L"Error moving folder .... The folder already exists.");
        EXPECT_EQ(device->items.size(), 4u);
        EXPECT_EQ(tree(), Tree{"s/a=1"});
    }
}

TEST_F(ManagedFiles, RefusesAFolderMoveThatWouldGetInItsOwnWay)
{
    make({"p/long name/sub/a=1", "d/old=0"});
    const Tree before = tree();
    wchar_t shortPath[MAX_PATH];
    ASSERT_TRUE(GetShortPathNameW(L"p/long name/", shortPath, MAX_PATH));
    const P<IURI> shellId = win32::createShellIdURI(*win32::pathToItemIDList(scratch.path(L"p").c_str()), true);

    for (const CURI& destination : {at(L"p/long name/"), at(L"P/LONG NAME/"), at(shortPath), at(L"p/"), CURI{*shellId},
                                    at(L"p/long name/sub/"), at(shortPath + L"new/deep/"_s)})
        EXPECT_EQ(moveFolderError(at(L"p/long name/"), destination), L"Error moving folder ....");
    EXPECT_EQ(moveFolderError(at(L"none/"), at(L"d/")), L"Error moving folder ....");
    EXPECT_EQ(tree(), before);

    device->items = {{L"/s/", ""}, {L"/s/t/", ""}};
    EXPECT_EQ(moveFolderError(CURI{L"dev:/s/t/"}, CURI{L"dev:/s/"}), L"Error moving folder ....");
    EXPECT_EQ(moveFolderError(CURI{L"dev:/s/"}, CURI{L"dev:/s2/"}),
              L"Error moving folder .... Could not create the folder.");
    EXPECT_EQ(device->items.size(), 2u);
}

TEST_F(ManagedFiles, AFolderMoveThatBreaksOffKeepsTheSourceAndTheOldDestination)
{
    make({"d/old=0"});
    // A folder that cannot be listed, a file that cannot be read, and names that the disk would misread.
    for (const std::wstring entry : {L"/s/bad/", L"/s/bad", L"/s/..%5Cout", L"/s/a:stream", L"/s/%20/", L"/s/A"}) {
        device->items = {{L"/s/", ""}, {L"/s/a", "1"}, {entry, "2"}};
        device->broken = {L"/s/bad/", L"/s/bad"};
        EXPECT_THROW(manager.moveFolder(CURI{L"dev:/s/"}, at(L"d/"), true), CFileError) << entry;
        EXPECT_EQ(device->items.size(), 3u);
        EXPECT_EQ(tree(), Tree{"d/old=0"});
    }

    device->items = {{L"/s/", ""}, {L"/s/a", "1"}, {L"/s/bad", "2"}};
    EXPECT_EQ(moveFolderError(CURI{L"dev:/s/"}, at(L"new/")), L"Error moving folder ....");
    EXPECT_EQ(tree(), (Tree{"d/old=0", "new/a=1"}));
}

} // namespace
} // namespace lumo
