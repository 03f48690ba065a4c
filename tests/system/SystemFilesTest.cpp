/*
 * Runs the file operations of the system, the file system manager and the stream manager on a
 * scratch disk and a plugged device, then compares what is there with what should be. Many cases
 * turn on names that Windows would trim, resolve or take for a device: each URI must reach the
 * item exactly as it is written. The two largest tests are tables of operations, which
 * runOnEachListedItem runs on each item in a fresh folder, next to the neighbours it could be
 * mistaken for. There the expected state is read before the operation, changed in memory, and
 * compared with the disk afterwards.
 */
#include "filesystem/FolderURI.h"
#include "foundation/errors/ObjectErrors.h"
#include "io/streams/IStreamManager.h"
#include "system/ISystem.h"
#include "system/time/TimeConversion.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/ScratchDisk.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <span>
#include <thread>

namespace lumo {
namespace {

using namespace support;

/// What a folder holds, read through the exact form of its entries' paths: each file's content and flags, by its path
/// inside the folder, and each empty folder, by its path with a final "/".
class Holdings : public std::map<std::wstring, std::string> {
public:
    // Calls itself for each folder it finds, with the path so far in inside, which is empty or
    // ends in a backslash. For the item "d." in the folder "1" the search ends in "1\d.\*", and
    // the file f found there gets the key "d./f".
    Holdings(const ScratchFolder& scratch, const std::wstring& folder, const std::wstring& inside = L"")
    {
        win32::DirectorySearch search{LR"(\\?\)" + scratch.path(folder + L'\\' + inside + L'*')};
        while (const WIN32_FIND_DATAW* entry = search.next()) {
            const std::wstring name = inside + entry->cFileName;
            if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                const Holdings below{scratch, folder, name + L'\\'};
                // A folder that holds something shows through the keys of its contents. An empty
                // one would be lost to the comparison, so it gets a key of its own, such as "d./".
                // The cast gives both branches the type void, which insert returns for a range.
                below.empty() ? void((*this)[std::filesystem::path{name}.generic_wstring() + L'/'])
                              : insert(below.begin(), below.end());
                continue;
            }
            std::string& facts = (*this)[std::filesystem::path{name}.generic_wstring()] =
                scratch.read(folder + L'\\' + name);
            if (entry->dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)
                facts += " hidden";
            if (entry->dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                facts += " read-only";
        }
    }
};

/// An item of a folder, with the content of its file.
using Item = std::pair<std::wstring, std::string>;

// One row of a table: act works on the disk, and change makes the same difference to a copy of
// what the disk held. A row without a change expects the folder to stay as it was. Rows are filled
// and unpacked by position, so the order of the fields matters.
struct ItemOperation {
    const char* what;
    /// `folder` is the URI text of the folder that holds the item, with its final "/"; `size` that of its content.
    std::function<void(const IURI& item, const String& folder, int64_t size)> act;
    std::function<void(Holdings&, const std::wstring& name)> change = [](Holdings&, const std::wstring&) {};
};

class SystemFiles : public ScratchDisk {
protected:
    /// The tree's entries, each followed by a blank, match the expression.
    testing::AssertionResult treeMatches(const char* expression) const
    {
        std::string text;
        for (const std::string& entry : tree())
            text += entry + ' ';
        // The whole text has to match, so an entry too many fails like a missing one. The blank
        // after the last entry counts as well, which is why the expressions end in one.
        return testing::AssertionResult{std::regex_match(text, std::regex{expression})} << text;
    }

    /// For each operation and item, in a folder of their own: makes the items, each a file or a folder that holds the
    /// file `inItem`, runs the operation on the URI by which a cursor lists the item, and compares what the folder then
    /// holds with what it held, changed as the operation says.
    void runOnEachListedItem(std::span<const Item> items, std::span<const ItemOperation> operations,
                             const std::wstring& inItem, const std::function<void(const std::wstring&)>& prepare)
    {
        // Runs on through all operations and items, so that no round sees what an earlier one
        // left: 14 operations on 3 items use the folders "1" to "42".
        int round = 0;
        for (const auto& [what, act, change] : operations) {
            for (const auto& [name, content] : items) {
                SCOPED_TRACE(testing::Message() << what << " '" << name << "'");
                const std::wstring folder = std::to_wstring(++round);
                // All the items are made for each round, not just the one in question: an
                // operation that reaches a neighbour by mistake then shows in the comparison.
                for (const auto& [itemName, itemContent] : items)
                    prepare(scratch.write(folder + L'\\' + itemName + inItem, itemContent));

                // Taken from the listing, not built from the name, so the cursor's own URI is what
                // gets tested. If no entry has the exact name, the ASSERT below ends the whole
                // run, not just this round.
                P<IURI> item;
                for (const P<IFileObjectCursor> entries = manager.getFolderCursor(at(folder.c_str()), nullString);
                     entries->moveNext();) {
                    if (entries->getName() == name.c_str())
                        item = entries->getURI();
                }
                ASSERT_TRUE(item);

                // Has to be read before act runs: it is the starting state, which change turns
                // into the result that act should leave.
                Holdings expected{scratch, folder};
                change(expected, name);
                act(*item, (folder + L'/').c_str(), std::ssize(content));
                EXPECT_EQ(Holdings(scratch, folder), expected);
            }
        }
    }

    ISystem& system = *getSystem();
    IFileSystemManager& manager = *getFileSystemManager();
    PluggedDevice device;
};

/// Puts back, once it is gone, the process's current folder as it was when it was made.
class RestoresCurrentFolder {
public:
    // Needed because the deleted copy constructor takes away the implicit one. The initialiser of
    // previous reads the current folder, so make the object before changing it.
    RestoresCurrentFolder() = default;
    ~RestoresCurrentFolder() { SetCurrentDirectoryW(previous.c_str()); }
    RestoresCurrentFolder(const RestoresCurrentFolder&) = delete;

private:
    const std::wstring previous = std::filesystem::current_path().wstring();
};

/// The item by a URI such as "file:///C:a.", which names it in the current folder of its drive: while this object
/// lives, that is the folder that holds the item.
class DriveRelative {
public:
    explicit DriveRelative(const IURI& item)
    {
        const P<IURI> parent = item.getParentURI();
        const std::wstring folder{WideText(uriToPath(*parent, false)).view()};
        std::filesystem::current_path(folder);
        drive = makeWCharString(folder.substr(0, 2));
        uri = at(item.toString().substring(parent->toString().getLength()));
    }
    DriveRelative(const DriveRelative&) = delete;

    const IURI& operator*() const { return uri; }

    /// `name` is URI text.
    CURI at(const String& name) const { return CURI{L"file:///" + drive + name}; }

private:
    const RestoresCurrentFolder restores;
    String drive;
    CURI uri;
};

/// Each item gets a write time of its own, in milliseconds as `IFileTimes` has them: 2000-01-01 plus its size in
/// seconds.
int64_t writtenAt(int64_t size)
{
    return 3'155'760'000'000 + size * 1000;
}

/// After the size of the file at the path.
void setWriteTime(const std::wstring& path)
{
    // Without the prefix Windows would trim the name, and "a." would set the time of "a". The two
    // access rights are those that GetFileSizeEx and SetFileTime need.
    const win32::KernelHandle file{CreateFileW((LR"(\\?\)" + path).c_str(),
                                               FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                               0, nullptr)};
    LARGE_INTEGER size{};
    ASSERT_TRUE(file && GetFileSizeEx(file.get(), &size)) << path;
    // writtenAt counts in milliseconds, the conversion in microseconds.
    const FILETIME time = win32::microsecondsToFileTime(writtenAt(size.QuadPart) * 1000);
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &time)) << path;
}

// Windows drops a final dot or blank from a name in a plain path, so that these three would all be read as "a". Yet a
// disk written elsewhere, and every Unix folder under Wine, may hold them side by side.
TEST_F(SystemFiles, EachOfThreeNamesThatWindowsWouldReadAsOneReachesItsOwnItem)
{
    const Item items[] = {{L"a", "1"}, {L"a.", "22"}, {L"a ", "333"}};
    const auto renamed = [](Holdings& holdings, const std::wstring& name) {
        holdings[L"c."] = holdings[name];
        holdings.erase(name);
    };
    // The item after this one, which a transfer may replace: "a." for "a", and "a" for "a ".
    const auto next = [&](const std::wstring& name) {
        const auto item = std::ranges::find(items, name, &Item::first);
        return item + 1 == std::end(items) ? items[0].first : (item + 1)->first;
    };
    // For "a" the target is "a.", which a trimmed path would turn into a transfer of "a" onto
    // itself. The third item must stay as it was.
    const auto nextOf = [&](const IURI& item) {
        return createEntryURI(*item.getParentURI(), next(WideText(item.getName()).c_str()).c_str());
    };
    const ItemOperation operations[] = {
        {"copies",
         [&](const IURI& item, const String& folder, int64_t) { system.copyFile(item, at(folder + L"c."), false); },
         [](Holdings& holdings, const std::wstring& name) { holdings[L"c."] = holdings[name]; }},
        {"copies with progress",
         [&](const IURI& item, const String& folder, int64_t) {
             ProgressLog progress{true};
             system.copyFileWithProgress(item, at(folder + L"c."), false, &progress);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[L"c."] = holdings[name]; }},
        {"copies over the next",
         [&](const IURI& item, const String&, int64_t) { system.copyFile(item, *nextOf(item), true); },
         [&](Holdings& holdings, const std::wstring& name) { holdings[next(name)] = holdings[name]; }},
        {"moves over the next",
         [&](const IURI& item, const String&, int64_t) { system.moveFileOverload(item, *nextOf(item), true); },
         [&](Holdings& holdings, const std::wstring& name) {
             holdings[next(name)] = holdings[name];
             holdings.erase(name);
         }},
        {"moves",
         [&](const IURI& item, const String& folder, int64_t) {
             system.moveFileOverload(item, at(folder + L"c."), false);
             EXPECT_FALSE(system.exists(item));
         },
         renamed},
        {"moves through the manager",
         [&](const IURI& item, const String& folder, int64_t) {
             EXPECT_TRUE(manager.moveFileSimple(item, at(folder + L"c."), false));
         },
         renamed},
        {"deletes",
         [&](const IURI& item, const String&, int64_t) {
             EXPECT_TRUE(system.deleteFile(item));
             // Both neighbours are still there, and one of them would answer if the name were
             // trimmed on the way: with "a." gone, "a" must not stand in for it.
             EXPECT_FALSE(system.exists(item) || manager.isFile(item));
             EXPECT_THROW(system.getFileSize(item), CFileNotFoundError);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings.erase(name); }},
        {"recycles", [&](const IURI& item, const String&, int64_t) { EXPECT_TRUE(system.deleteFileUndoable(item)); },
         [](Holdings& holdings, const std::wstring& name) { holdings.erase(name); }},
        {"sets flags",
         [&](const IURI& item, const String&, int64_t) {
             manager.getFileObject(item)->setFlags(fileFlags::hidden | fileFlags::readOnly);
             EXPECT_EQ(manager.getFileObject(item)->getFlags(), fileFlags::hidden | fileFlags::readOnly);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[name] += " hidden read-only"; }},
        {"streams in and out",
         [&](const IURI& item, const String&, int64_t size) {
             const P<IInStream> input = getStreamManager()->openInStream(item, ShareKind::read);
             EXPECT_EQ(input->getSize(), size);
             // Closed before the file is opened again, since ShareKind::none asks for it alone.
             // The output stream is a temporary, which goes at the end of its statement, ahead of
             // the comparison.
             input->close();
             getStreamManager()
                 ->openOutStream(item, ShareKind::none, CreationKind::createAlways, false)
                 ->write("new", 3);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[name] = "new"; }},
        {"sizes from the current folder of its drive",
         [&](const IURI& item, const String&, int64_t size) {
             const DriveRelative relative{item};
             EXPECT_TRUE(system.exists(*relative) && !system.isFolder(*relative));
             EXPECT_EQ(system.getFileSize(*relative), size);
             EXPECT_EQ(manager.getFileObject(*relative)->getName(), item.getName());
             EXPECT_EQ(getStreamManager()->openInStream(*relative, ShareKind::read)->getSize(), size);
         }},
        {"copies and deletes from the current folder of its drive",
         [&](const IURI& item, const String&, int64_t) {
             const DriveRelative relative{item};
             system.copyFile(*relative, relative.at(L"c."), false);
             EXPECT_TRUE(system.deleteFile(*relative));
         },
         renamed},
        {"sizes",
         [&](const IURI& item, const String&, int64_t size) {
             EXPECT_TRUE(system.exists(item) && !system.isFolder(item));
             EXPECT_EQ(system.getFileSize(item), size);
             EXPECT_EQ(manager.getFileSize(item), size);
             EXPECT_EQ(system.getFileInformation(item)->getFileSize(), size);
             EXPECT_EQ(manager.getFileObject(item)->getName(), item.getName());
         }},
        {"times",
         [&](const IURI& item, const String&, int64_t size) {
             EXPECT_EQ(system.getFileTimes(item)->getLastWriteTime(), writtenAt(size));
             EXPECT_EQ(manager.getFileTimes(item)->getLastWriteTime(), writtenAt(size));
             EXPECT_EQ(system.getFileInformation(item)->getFileTimes()->getLastWriteTime(), writtenAt(size));
             // The file object counts in microseconds, the three above in milliseconds.
             EXPECT_EQ(manager.getFileObject(item)->getLastWriteTime() / 1000, writtenAt(size));
         }},
    };

    runOnEachListedItem(items, operations, L"", [](const std::wstring& path) { setWriteTime(path); });
}

TEST_F(SystemFiles, AnswersForTheDiskItselfAndAsksTheManagerOtherwise)
{
    make({"d/a=abc"});
    device->items = {{L"/d/", ""}, {L"/d/a", "abc"}};
    for (const String& root : {at(L"").toString(), String{L"dev:/"}}) {
        // Disk and device hold the same tree, so both roots get the same questions. Here exists
        // answers for files and isFolder for folders: "d/" is a folder but does not "exist", and
        // "d/a" is the other way round.
        EXPECT_TRUE(system.exists(CURI{root + L"d/a"}) && system.isFolder(CURI{root + L"d/"}));
        EXPECT_FALSE(system.exists(CURI{root + L"d/"}) || system.isFolder(CURI{root + L"d/a"}));
        EXPECT_EQ(system.getFileSize(CURI{root + L"d/a"}), 3);
        EXPECT_THROW(system.getFileSize(CURI{root + L"none"}), CFileNotFoundError);
    }
    EXPECT_TRUE(system.isFolder(at(L"d")));
    EXPECT_EQ(system.getFileInformation(at(L"d/a"))->getFileSize(), 3);

    system.copyFile(at(L"d/a"), at(L"b"), false);
    system.moveFolder(CURI{L"dev:/d/"}, at(L"e/"), false);
    EXPECT_TRUE(system.deleteFolderTree(at(L"d/")));
    EXPECT_EQ(tree(), (Tree{"b=abc", "e/a=abc"}));

    device->calls.clear();
    for (const auto operation : {&ISystem::deleteFile, &ISystem::deleteFileUndoable, &ISystem::deleteFolder,
                                 &ISystem::deleteFolderTree, &ISystem::deleteFolderUndoable}) {
        (system.*operation)(CURI{L"dev:/a"});
        // An empty URI gets the answer false. As the log must hold exactly five words, one for
        // each operation, it must not reach the device either.
        EXPECT_FALSE((system.*operation)(CURI{}));
    }
    EXPECT_EQ(device->calls, "deleteFile recycleFile deleteEmpty deleteTree recycleEmpty ");
}

// The same for folders, each with a file of its own. Before a separator Windows drops only a final dot: the plain
// path reaches "d " and " " as they are.
TEST_F(SystemFiles, EachOfThreeFoldersThatWindowsWouldReadAsOneReachesItsOwnFolder)
{
    const Item items[] = {{L"d", "1"}, {L"d.", "22"}, {L"d ", "333"}, {L" ", "4444"}};
    const auto held = [&](const IURI& folder) { return createEntryURI(folder, L"f"); };
    const auto moved = [](Holdings& holdings, const std::wstring& name) {
        // A folder has no key of its own while it holds a file, so its move changes the key of f
        // alone. The target "m." ends in a dot, which puts its name to the same test as the
        // source's.
        holdings[L"m./f"] = holdings[name + L"/f"];
        holdings.erase(name + L"/f");
    };
    const ItemOperation operations[] = {
        {"lists",
         [&](const IURI& folder, const String&, int64_t size) {
             EXPECT_TRUE(system.isFolder(folder) && manager.isFolder(folder));
             const P<IFileObjectCursor> entries = manager.getFolderCursor(folder, nullString);
             ASSERT_TRUE(entries->moveNext());
             EXPECT_EQ(system.getFileSize(*entries->getURI()), size);
             EXPECT_FALSE(entries->moveNext());
         }},
        {"lists through the shell",
         [&](const IURI& folder, const String&, int64_t) {
             P<IFileObjectCursor> entries;
             try {
                 entries = manager.getShellFolderCursor(folder);
             } catch (const CError&) { // The shell need not know such a folder at all.
                 // The shell may refuse the odd names, but it has to list the plain "d". Where it
                 // does list a folder, the entries must name that folder as their parent, not a
                 // trimmed one.
                 EXPECT_NE(folder.getName(), L"d");
                 return;
             }
             while (entries->moveNext())
                 EXPECT_EQ(entries->getURI()->getParentURI()->toString(), folder.toString());
         }},
        {"copies out and in",
         [&](const IURI& folder, const String& round, int64_t) {
             // Copies f to c, beside the folder, and then c into the folder as g, so that all
             // three end up alike. Here round is the URI text of the folder that holds the items.
             system.copyFile(*createEntryURI(folder, L"f"), at(round + L"c"), false);
             system.copyFile(at(round + L"c"), *createEntryURI(folder, L"g"), false);
         },
         [](Holdings& holdings, const std::wstring& name) {
             holdings[L"c"] = holdings[name + L"/g"] = holdings[name + L"/f"];
         }},
        {"moves",
         [&](const IURI& folder, const String& round, int64_t) {
             system.moveFolder(folder, at(round + L"m./"), false);
         },
         moved},
        {"moves through the manager",
         [&](const IURI& folder, const String& round, int64_t) {
             EXPECT_TRUE(manager.moveFolder(folder, at(round + L"m./"), false));
         },
         moved},
        {"deletes", [&](const IURI& folder, const String&, int64_t) { EXPECT_TRUE(system.deleteFolderTree(folder)); },
         [](Holdings& holdings, const std::wstring& name) { holdings.erase(name + L"/f"); }},
        {"streams what it holds",
         [&](const IURI& folder, const String&, int64_t size) {
             const P<IInStream> input = getStreamManager()->openInStream(*held(folder), ShareKind::read);
             EXPECT_EQ(input->getSize(), size);
             input->close();
             getStreamManager()
                 ->openOutStream(*held(folder), ShareKind::none, CreationKind::createAlways, false)
                 ->write("new", 3);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[name + L"/f"] = "new"; }},
        {"sizes and deletes what it holds",
         [&](const IURI& folder, const String&, int64_t size) {
             EXPECT_TRUE(system.exists(*held(folder)));
             EXPECT_EQ(system.getFileSize(*held(folder)), size);
             EXPECT_EQ(manager.getFileObject(*held(folder))->getSize(), size);
             EXPECT_TRUE(system.deleteFile(*held(folder)));
         },
         [](Holdings& holdings, const std::wstring& name) {
             holdings.erase(name + L"/f");
             // With f gone the folder remains, and an empty folder has a key: "d./f" gives way to
             // "d./". Naming the key is enough to add it.
             holdings[name + L"/"];
         }},
        {"sizes and deletes what it holds from the current folder of its drive",
         [&](const IURI& folder, const String&, int64_t size) {
             const DriveRelative relative{folder};
             EXPECT_TRUE(system.exists(*held(*relative)));
             EXPECT_EQ(system.getFileSize(*held(*relative)), size);
             EXPECT_EQ(manager.getFileObject(*held(*relative))->getSize(), size);
             EXPECT_TRUE(system.deleteFile(*held(*relative)));
         },
         [](Holdings& holdings, const std::wstring& name) {
             holdings.erase(name + L"/f");
             holdings[name + L"/"];
         }},
        {"copies from a device into it",
         [&](const IURI& folder, const String&, int64_t) {
             device->items = {{L"/x", "device"}};
             manager.copyFile(CURI{L"dev:/x"}, *createEntryURI(folder, L"g"), false, nullptr);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[name + L"/g"] = "device"; }},
        {"fetches into it",
         [&](const IURI& folder, const String&, int64_t) {
             device->items = {{L"/x", "device"}};
             // Fetching from the device answers with the URI of the copy, which must keep the
             // folder's name as it is written.
             EXPECT_EQ(system.copyFileLocal(folder, CURI{L"dev:/x"}, nullptr)->toString(),
                       createEntryURI(folder, L"x")->toString());
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[name + L"/x"] = "device"; }},
        {"creates in it",
         [&](const IURI& folder, const String&, int64_t) {
             system.createFolder(*createEntryURI(folder, L"n./"), true);
         },
         [](Holdings& holdings, const std::wstring& name) { holdings[name + L"/n./"]; }},
    };

    runOnEachListedItem(items, operations, L"\\f", [](const std::wstring&) {});
}

// Windows resolves "." and ".." before it reads the names, and a name that one follows becomes the last, whose final
// blanks and dots it drops: it would read each of these URIs as the file "t/a". Each names a folder beside that file.
TEST_F(SystemFiles, ADotNameAfterANameLeadsToTheItemOfThatNameAsItIsWritten)
{
    make({"t/a=file", "t/a /f=1", "t/a. /f=22", "c=copy"});
    const Tree before = tree();
    // Each %5C becomes a backslash in the path. "t/a%20%5C." is "t\a \.", the folder "a " itself,
    // and "t/a%20/x%5C.." climbs from an x that does not exist back to "a ".
    for (const wchar_t* name : {L"t/a%20%5C.", L"t/a%20/x%5C..", L"t/a.%20%5C."}) {
        SCOPED_TRACE(testing::PrintToString(name));
        const CURI folder = at(name);
        EXPECT_TRUE(system.isFolder(folder) && manager.getFileObject(folder)->isFolder());
        EXPECT_FALSE(system.exists(folder) || manager.isFile(folder));
        EXPECT_THROW(getStreamManager()->openInStream(folder, ShareKind::read), CError);
        // Taken for the file "t/a", this would empty it, and the copy below would replace it. The
        // comparison at the end would show either.
        EXPECT_THROW(getStreamManager()->openOutStream(folder, ShareKind::none, CreationKind::createAlways, false),
                     CError);
        EXPECT_THROW(system.copyFile(at(L"c"), folder, true), CError);
        try {
            EXPECT_FALSE(system.deleteFile(folder));
        } catch (const CError&) { // A folder is no file to delete.
        }
    }
    EXPECT_EQ(tree(), before);
}

// Windows would read each of these paths as "m\a.ogg".
TEST_F(SystemFiles, APathThatClimbsBackIntoAFolderReachesItByItsNameAsWritten)
{
    make({"m/a.ogg=1", "m./a.ogg=22"});
    // No x exists, so ".." has to be resolved in the text, without help from the disk. What is
    // left must be the same as the path written straight, with its "m." intact.
    const String climbing = pathToURI(scratch.path(LR"(m.\x\..\a.ogg)").c_str())->toString();
    EXPECT_EQ(climbing, pathToURI(scratch.path(LR"(m.\a.ogg)").c_str())->toString());
    // The same climb, hidden in URIs: "m/..%5Cm.%5Ca.ogg" is "m\..\m.\a.ogg". A size of 2 means
    // the file in "m.", 1 the one in "m".
    for (const String& uri : {climbing, at(L"m./x%5C..%5Ca.ogg").toString(), at(L"m/..%5Cm.%5Ca.ogg").toString(),
                              at(L"m./x%5C.%5C..%5Ca.ogg").toString()}) {
        EXPECT_EQ(system.getFileSize(CURI{uri}), 2) << testing::PrintToString(uri);
        EXPECT_EQ(getStreamManager()->openInStream(CURI{uri}, ShareKind::read)->getSize(), 2)
            << testing::PrintToString(uri);
    }
}

// Windows reads a relative path from the current folder, whose name it would read as "m".
TEST_F(SystemFiles, ARelativePathStartsFromTheCurrentFolderAsItIsWritten)
{
    make({"m/a=1", "m./a=22"});
    // Made before the folder changes, so that it leads back to the earlier one. The prefix below
    // matters too: without it Windows would enter "m", and the sizes would be those of the wrong
    // file.
    const RestoresCurrentFolder restores;
    ASSERT_TRUE(SetCurrentDirectoryW((LR"(\\?\)" + scratch.path(L"m.")).c_str()));
    const String drive = (L"file:///" + scratch.path().substr(0, 2)).c_str();
    // Size 2 is the "a" in "m."; reading the folder's name as "m" would give 1. The next two URIs
    // have neither scheme nor drive, and the last climbs out of an x that does not exist.
    EXPECT_EQ(system.getFileSize(CURI{drive + L"a"}), 2);
    EXPECT_EQ(getStreamManager()->openInStream(CURI{L"a"}, ShareKind::read)->getSize(), 2);
    EXPECT_EQ(getStreamManager()->openInStream(CURI{L"x/..%5Ca"}, ShareKind::read)->getSize(), 2);

    // The folder that "x\.." climbs back to keeps its folder form: a search in it lists its entries, not its siblings.
    std::vector<String> listed;
    for (const P<IFileObjectCursor> entries = manager.getFolderCursor(CURI{drive + L"x%5C.."}, nullString);
         entries->moveNext();)
        listed.push_back(entries->getName());
    EXPECT_EQ(listed, std::vector<String>{L"a"});
}

// Windows would read the parent "m " of "m \x" as "m", which the transfers would then make or look into.
TEST_F(SystemFiles, MakesEachFolderOnTheWayByItsOwnName)
{
    device->items = {{L"/d", "device"}};
    make({"s1/f=1", "s2/f=2", "s3/f=3"});
    for (int round = 1; const wchar_t* parent : {L"m%20/", L"m.%20/", L"m%20%20/"}) {
        SCOPED_TRACE(testing::PrintToString(parent));
        const String source = (L"s" + std::to_wstring(round++) + L"/").c_str();
        // Four operations need the same parent, each for a folder of its own below it: n is moved
        // there, x created, u made for a unique file and l for a fetched one. The move comes
        // first, so the others must find the parent that it made.
        EXPECT_TRUE(manager.moveFolder(at(source), at(parent + L"n/"_s), false));
        system.createFolder(at(parent + L"x/"_s), true);
        EXPECT_TRUE(system.exists(*system.createUniqueFile(at(parent + L"u/"_s), L"u", L".tmp")));
        EXPECT_TRUE(system.copyFileLocal(at(parent + L"l/"_s), CURI{L"dev:/d"}, nullptr));
    }
    // The content of f tells the rounds apart: 1 for "m ", 2 for "m. " and 3 for the name with two
    // blanks. That name comes first because a blank sorts before "/" and before a dot.
    EXPECT_TRUE(treeMatches(R"(m  /l/d=device m  /n/f=3 m  /u/u[0-9A-F]{8}\.tmp= m  /x/ )"
                            R"(m /l/d=device m /n/f=1 m /u/u[0-9A-F]{8}\.tmp= m /x/ )"
                            R"(m\. /l/d=device m\. /n/f=2 m\. /u/u[0-9A-F]{8}\.tmp= m\. /x/ )"));
}

// Windows would read "m /" as "m", so that each move would seem to go into the folder itself.
TEST_F(SystemFiles, MovesAFolderIntoOneThatOnlyItsNameAsWrittenTellsFromIt)
{
    make({"m/f=1", "p/f=2", "m /"});
    system.moveFolder(at(L"m/"), at(L"m%20/x/"), false);
    EXPECT_TRUE(manager.moveFolder(at(L"p/"), at(L"p%20/x/"), false));
    EXPECT_EQ(tree(), (Tree{"m /x/f=1", "p /x/f=2"}));
}

// Under Wine a name from a Unix folder may hold a colon, which Windows would take for the start of a stream's name.
TEST_F(SystemFiles, ANameWithAColonIsItsOwn)
{
    make({"10:30.ogg=abc"});
    EXPECT_TRUE(system.exists(at(L"10:30.ogg")));
    EXPECT_EQ(system.getFileSize(at(L"10:30.ogg")), 3);
    EXPECT_EQ(manager.getFileObject(at(L"10:30.ogg"))->getName(), L"10:30.ogg");
    system.moveFileOverload(at(L"10:30.ogg"), at(L"11:00.ogg"), false);
    EXPECT_TRUE(manager.moveFileSimple(at(L"11:00.ogg"), at(L"12:00.ogg"), false));
    EXPECT_EQ(tree(), Tree{"12:00.ogg=abc"});
}

TEST_F(SystemFiles, MovesInPlaceOfWhatIsThere)
{
    make({"a=new", "b=old", "s/x=new", "d/y=old"});
    // The flag must not keep b from being replaced. The plain name works because the scratch
    // folder is the current one.
    SetFileAttributesW(L"b", FILE_ATTRIBUTE_READONLY);
    ProgressLog progress{false};
    system.moveFile(at(L"a"), at(L"b"), true, &progress);
    // A step holds the bytes done and the bytes in all; "new" has 3. The log answers false, which
    // cancels a fetch in a later test, yet this move is completed.
    EXPECT_EQ(progress.steps, (ProgressLog::Steps{{0, 3}, {3, 3}}));
    // The old folder gives way as a whole and nothing is merged: y is gone afterwards.
    system.moveFolder(at(L"s/"), at(L"d"), true);
    EXPECT_EQ(tree(), (Tree{"b=new", "d/x=new"}));

    // A change of case is no move onto itself. Wine accepts it and keeps the old name, so the items move on.
    system.moveFileOverload(at(L"b"), at(L"B"), true);
    system.moveFileOverload(at(L"B"), at(L"B2"), false);
    system.moveFolder(at(L"d/"), at(L"D/"), true);
    system.moveFolder(at(L"D/"), at(L"D2/"), false);
    EXPECT_EQ(tree(), (Tree{"B2=new", "D2/x=new"}));
}

TEST_F(SystemFiles, AMoveThatFailsLosesNothing)
{
    make({"a=1", "b=2", "p/s/sub/c=3", "d/e=4"});
    ASSERT_TRUE(CreateHardLinkW(L"link", L"a", nullptr));
    const Tree before = tree();
    using Case = std::tuple<const wchar_t*, const wchar_t*, bool>;

    EXPECT_THROW(system.moveFileOverload(at(L"none"), at(L"b"), true), CFileNotFoundError);
    // In turn: a target that may not be replaced, the source itself, the same file under its
    // second name, a folder, and a name with a null character. A path read up to that null would
    // be "b", which the move would then replace.
    for (const auto& [from, to, overwrite] : {Case{L"a", L"b", false},
                                              {L"a", L"a", true},
                                              {L"a", L"link", true},
                                              {L"a", L"d", true},
                                              {L"a", L"b%00c", true}}) {
        EXPECT_EQ(descriptionOf<CFileError>([&] { system.moveFileOverload(at(from), at(to), overwrite); }),
                  L"Error moving file " + route(at(from), at(to)) + L".");
    }
    // In turn: a target that may not be replaced, the source itself in another case, its parent, a
    // folder inside it, a new one inside it by another case, a missing source, a file as the
    // source, and a file as the target.
    for (const auto& [from, to, overwrite] : {Case{L"p/s/", L"d/", false},
                                              {L"p/s/", L"P/s", true},
                                              {L"p/s/", L"p/", true},
                                              {L"p/s/", L"p/s/sub/", true},
                                              {L"p/s/", L"p/S/new/", true},
                                              {L"none/", L"d/", true},
                                              {L"a", L"d/", true},
                                              {L"d/", L"a", true}}) {
        EXPECT_EQ(descriptionOf<CFileError>([&] { system.moveFolder(at(from), at(to), overwrite); }),
                  L"Error moving folder " + route(at(from), at(to)) + L".");
    }
    {
        // Held once as the source and once as the target. The block ends before the comparison,
        // which has to read the file again.
        const win32::KernelHandle inUse = lock(L"a");
        EXPECT_THROW(system.moveFileOverload(at(L"a"), at(L"b"), true), CFileError);
        EXPECT_THROW(system.moveFileOverload(at(L"b"), at(L"a"), true), CFileError);
    }
    EXPECT_EQ(tree(), before);
}

TEST_F(SystemFiles, RefusesAMoveToOrFromAFileURIWithoutAPathBeforeItBegins)
{
    make({"a=1", "d/e=2"});
    const Tree before = tree();
    ProgressLog progress{true};
    // Three spellings of a file URI that names nothing, each tried as target and as source. The
    // progress log stays empty, so the refusal has to come before the first step is reported.
    for (const CURI& pathless : {CURI{L"file:"}, CURI{L"file://"}, CURI{L"file:///"}}) {
        EXPECT_THROW(system.moveFile(at(L"a"), pathless, true, &progress), CInvalidArgError);
        EXPECT_THROW(system.moveFile(pathless, at(L"b"), true, &progress), CInvalidArgError);
        EXPECT_THROW(system.moveFolder(at(L"d/"), pathless, true), CInvalidArgError);
        EXPECT_THROW(system.moveFolder(pathless, at(L"f/"), true), CInvalidArgError);
    }
    EXPECT_TRUE(progress.steps.empty());
    EXPECT_EQ(tree(), before);
}

// By such a name Windows opens a device in any folder: Wine's "aux" and "com1" are the machine's serial port, and a
// copy to "nul" answers success. A file of that name that another system wrote is not reached by it either.
TEST_F(SystemFiles, NoFileOfADevicesNameExistsNorIsCopiedOrMovedOntoIt)
{
    make({"a=new", "d/nul.json=kept"});
    device->items = {{L"/x", "device"}};
    const Tree before = tree();
    const std::function<void(const IURI& target)> transfers[] = {
        [&](const IURI& target) { system.copyFile(at(L"a"), target, true); },
        [&](const IURI& target) { system.copyFile(at(L"a"), target, false); },
        [&](const IURI& target) {
            ProgressLog progress{true};
            system.copyFileWithProgress(at(L"a"), target, true, &progress);
        },
        [&](const IURI& target) { system.moveFile(at(L"a"), target, true, nullptr); },
        [&](const IURI& target) { manager.copyFile(at(L"a"), target, true, nullptr); },
        [&](const IURI& target) { manager.copyFile(CURI{L"dev:/x"}, target, true, nullptr); },
        [&](const IURI& target) { manager.moveFile(CURI{L"dev:/x"}, target, true, nullptr); },
        [&](const IURI& target) { openOutStream(target, ShareKind::none, CreationKind::createAlways, false); },
    };
    for (const wchar_t* name : {L"d/nul.json", L"aux.ogg", L"COM1.ogg", L"nul%20.ogg", L"Nul.Ogg", L"CONIN$"}) {
        SCOPED_TRACE(testing::Message() << name);
        const CURI target = at(name);
        EXPECT_FALSE(system.exists(target));
        for (const auto& transfer : transfers) {
            const std::wstring description{WideText(descriptionOf<CFileError>([&] { transfer(target); })).view()};
            // The error must name the target, but either form of it will do, the URI or the path.
            EXPECT_TRUE(description.find(WideText(target.toString()).view()) != description.npos ||
                        description.find(WideText(uriToPath(target, false)).view()) != description.npos)
                << description;
        }
    }
    EXPECT_EQ(tree(), before);
    // The move from the device must leave its source too; the tree above shows the same for "a".
    EXPECT_EQ(device->items.size(), 1u);
}

TEST_F(SystemFiles, FetchesAFileUnderItsLiteralNameInsideTheFolder)
{
    // Names are decoded once: "..%255Cx.txt" stands for "..%5Cx.txt", and a second decoding would
    // give "..\x.txt", which climbs out of the folder. A colon becomes "_", and "..." as a whole
    // does too.
    device->items = {{L"/..%255Cx.txt", "1"}, {L"/a%231.mp3", "2"}, {L"/a:b.c.mp3", "3"}, {L"/...", "4"}};
    // The second round finds the names taken, so a number goes between the text before the first
    // dot and the last extension: "a_b.c.mp3" gives "a_b-N.mp3". "..%5Cx.txt" has nothing before
    // its first dot and gives "-N.txt".
    for (int round = 0; round < 2; ++round) {
        for (const auto& [path, content] : device->items)
            EXPECT_TRUE(system.exists(*system.copyFileLocal(at(L"f"), CURI{L"dev:"_s + path.c_str()}, nullptr)));
    }
    EXPECT_TRUE(treeMatches(R"(f/-\d{1,5}\.txt=1 f/\.\.%5Cx\.txt=1 f/_-\d+=4 f/_=4 f/a#1-\d+\.mp3=2 f/a#1\.mp3=2 )"
                            R"(f/a_b-\d+\.mp3=3 f/a_b\.c\.mp3=3 )"));
}

TEST_F(SystemFiles, FetchesAFileThatWindowsWouldTakeForADeviceOrTrimUnderANameItKeeps)
{
    using Names = std::pair<const wchar_t*, const wchar_t*>;
    // A device's name gets "_" right behind it, ahead of blanks and extensions: "nUl .tar.gz"
    // becomes "nUl_ .tar.gz". The rows from com0.wav to conf merely resemble such names and stay
    // as they are. In the last two the final dot or blank is itself replaced.
    for (const auto& [foreign, local] : {Names{L"CON", L"CON_"},
                                         {L"prn", L"prn_"},
                                         {L"lpt1.txt", L"lpt1_.txt"},
                                         {L"com9.wav", L"com9_.wav"},
                                         {L"aux.ogg", L"aux_.ogg"},
                                         {L"NUL", L"NUL_"},
                                         {L"nUl .tar.gz", L"nUl_ .tar.gz"},
                                         {L"CONIN$", L"CONIN$_"},
                                         {L"conout$.txt", L"conout$_.txt"},
                                         {L"COM\u00B9.ogg", L"COM\u00B9_.ogg"},
                                         {L"com0.wav", L"com0.wav"},
                                         {L"lpt10", L"lpt10"},
                                         {L"conf", L"conf"},
                                         {L"b.", L"b_"},
                                         {L"c ", L"c_"}}) {
        const P<IURI> source = createURI(L"dev"_s, L"/"_s + foreign);
        // The device finds its items by the path as the URI encodes it, so the key comes from
        // there and not from the plain name.
        device->items = {{WideText(source->getRawPath()).c_str(), "1"}};
        const P<IURI> fetched = system.copyFileLocal(at(L"f/"), *source, nullptr);
        ASSERT_TRUE(fetched) << foreign;
        EXPECT_EQ(fetched->getName(), local);
        EXPECT_EQ(scratch.read(std::wstring{L"f\\"} + local), "1") << foreign;
    }
}

TEST_F(SystemFiles, FetchingReportsItsProgressAndWhyItStops)
{
    device->items = {{L"/a:b", std::string(70000, 'x')}, {L"/bad", ""}};
    device->broken = {L"/bad"};
    // A source on the disk is not fetched: its own URI comes back, here even though there is no
    // "a", and the folder f is not made.
    EXPECT_EQ(system.copyFileLocal(at(L"f/"), at(L"a"), nullptr)->toString(), at(L"a").toString());
    EXPECT_EQ(tree(), Tree{});
    EXPECT_FALSE(system.copyFileLocal(at(L"f/"), CURI{L"dev:/none"}, nullptr));
    EXPECT_EQ(descriptionOf<CError>([&] { system.copyFileLocal(at(L"f/"), CURI{L"dev:/bad"}, nullptr); }),
              L"could not open in stream for local filecopy: uri: dev:/bad");
    // The message shows that the name is fitted before the target is opened: "a:b" is already
    // "a_b".
    EXPECT_EQ(descriptionOf<CError>([&] { system.copyFileLocal(CURI{L"dev:/f/"}, CURI{L"dev:/a:b"}, nullptr); }),
              L"could not open target out stream for local filecopy: uri: dev:/f/a_b");

    ProgressLog cancels{false}, follows{true};
    EXPECT_FALSE(system.copyFileLocal(at(L"f/"), CURI{L"dev:/a:b"}, &cancels));
    EXPECT_EQ(tree(), Tree{"f/a_b="});
    EXPECT_EQ(system.getFileSize(*system.copyFileLocal(at(L"f/"), CURI{L"dev:/a:b"}, &follows)), 70000);
    // The first piece is 65535 bytes, which leaves 70000 - 65535 = 4465 for the second.
    EXPECT_EQ(follows.steps, (ProgressLog::Steps{{65535, 70000}, {70000, 70000}}));
    EXPECT_EQ(follows.name, L"a_b");
}

TEST_F(SystemFiles, UniqueItemsLieInsideTheirFolder)
{
    // The folder is not there yet and is made on the way, though its URI lacks the final "/". The
    // "#" must stay in the name and not begin a fragment.
    EXPECT_TRUE(system.exists(*system.createUniqueFile(at(L"new"), L"a#", L".tmp")));
    EXPECT_TRUE(system.createUniqueFolder(at(L"new"), L"b", L"")->isFolder());
    EXPECT_TRUE(treeMatches(R"(new/a#[0-9A-F]{8}\.tmp= new/b[0-9A-F]{8}/ )"));
    EXPECT_TRUE(descriptionOf<CError>([&] {
                    system.createUniqueFolder(at(L"none/"), L"", L"");
                }).startsWith(L"Error creating unique folder name. "));
}

TEST_F(SystemFiles, DeletesTheTemporaryFilesOfAllThreadsOnRequest)
{
    // Threads go on registering files while this one deletes them. Unguarded, the list would lose the files that were
    // added while it was read, and those that two threads added at once.
    std::vector<P<IURI>> made[4];
    std::atomic<int> madeCount = 0;
    std::atomic<bool> stop = false;
    // A manual-reset event stays set, so it does not matter whether the wait begins before or
    // after the hundredth file.
    const win32::KernelHandle enough{CreateEventW(nullptr, true, false, nullptr)};
    {
        // Leaving the block joins the threads, after which their lists can be read without a lock;
        // until then each thread fills its own. stop must be set before that, or the join would
        // not end.
        std::vector<std::jthread> threads;
        for (std::vector<P<IURI>>& files : made)
            threads.emplace_back([&] {
                while (!stop) {
                    files.push_back(system.createUniqueTempFile(L"test", L".tmp"));
                    if (++madeCount == 100)
                        SetEvent(enough.get());
                }
            });
        // At least 100 files are registered when the deletion begins, while the threads go on
        // adding more. Those that come too late for it are left to the calls below.
        WaitForSingleObject(enough.get(), INFINITE);
        system.deleteRegisteredFiles();
        stop = true;
    }

    // Three cases for the next calls: a registered file that is already gone, one that is held
    // open, and a folder.
    const P<IURI> gone = system.createUniqueTempFile(L"test", L".tmp");
    const P<IURI> held = system.createUniqueTempFile(L"test", L".tmp");
    const P<IURI> folder = system.createUniqueTempFolder(L"test", L"");
    system.deleteFile(*gone);
    {
        const win32::KernelHandle inUse = lock(WideText(uriToPath(*held, false)).c_str());
        EXPECT_THROW(system.deleteRegisteredFiles(), CError);
    }
    // The failed call must not have lost track of anything: this one has to delete held and
    // whatever is left of the threads' files.
    system.deleteRegisteredFiles();
    for (const auto& files : made)
        EXPECT_TRUE(std::ranges::none_of(files, [&](const P<IURI>& file) { return system.exists(*file); }));
    EXPECT_FALSE(system.exists(*held));
    // The answer true shows that the folder was still there: deleteRegisteredFiles leaves it
    // alone.
    EXPECT_TRUE(system.deleteFolder(*folder));

    // A name that has been deleted is forgotten.
    make({"a="});
    // Puts a new file under a name that was registered and then deleted. The next call must spare
    // it, which the final deleteFile confirms by finding it.
    system.moveFileOverload(at(L"a"), *held, false);
    system.deleteRegisteredFiles();
    EXPECT_TRUE(system.deleteFile(*held));
}

} // namespace
} // namespace lumo
