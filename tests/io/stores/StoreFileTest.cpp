// The files of the XML and JSON stores: written whole, or not at all.

#include "filesystem/files/DirectorySearch.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/NumberConversion.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/stores/CJsonValueStore.h"
#include "io/stores/CXmlValueStore.h"
#include "io/streams/CDiskStreamFactory.h"
#include "io/uri/DiskPath.h"
#include "tests/io/stores/StoreFixture.h"
#include "tests/support/FakeCall.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

using namespace lumo;
using namespace support;

namespace {

/// What the disk takes before it is full, as WriteFile under a quota or on a full disk sees it.
std::atomic<int64_t> room = 0;

BOOL WINAPI writeWhileThereIsRoom(HANDLE file, const void* data, DWORD count, DWORD* written, OVERLAPPED* overlapped)
{
    const auto taken = static_cast<DWORD>(std::min<int64_t>(count, room));
    if (taken == 0) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    room -= taken;
    return WriteFile(file, data, taken, written, overlapped);
}

/// Runs the action over and over on a thread of its own, until this object goes.
class Repeatedly {
public:
    explicit Repeatedly(std::function<void()> action)
        : thread{[this, action = std::move(action)] {
              do
                  action();
              while (!isStopped);
          }}
    {}
    Repeatedly(const Repeatedly&) = delete;
    ~Repeatedly()
    {
        isStopped = true;
        thread.join();
    }

private:
    std::atomic<bool> isStopped = false;
    std::thread thread;
};

/// The disk's streams, but a new file finds its name taken by an item made there a moment before, the first `count`
/// times: a file, a read-only file or a folder.
class Crowding : public TStreamFactory<Crowding> {
public:
    explicit Crowding(int32_t count) : count(count) {}

    template <class Stream, class... Arguments>
    P<Stream> tryOpen(TryForm<Stream, Arguments...> form, const IURI& uri, Arguments... arguments)
    {
        if constexpr (sizeof...(Arguments) == 3) {
            const CreationKind creation = std::get<1>(std::tuple{arguments...});
            if (creation == CreationKind::createNew && std::ssize(taken) < count)
                take(win32::getDiskPath(uri));
        }
        IStreamFactory& disk = *this->disk;
        return (disk.*form)(uri, arguments...);
    }

    /// Whether each item is as it was made.
    bool areTakenItemsAsMade() const
    {
        for (size_t index = 0; index < taken.size(); ++index) {
            const DWORD attributes = GetFileAttributesW(taken[index].c_str());
            if (attributes != marks[index % std::size(marks)])
                return false;
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && std::filesystem::file_size(taken[index]) != 1)
                return false;
        }
        return true;
    }

    std::vector<std::wstring> taken;

private:
    static constexpr DWORD marks[] = {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
                                      FILE_ATTRIBUTE_DIRECTORY};

    void take(const std::wstring& path)
    {
        const DWORD made = marks[taken.size() % std::size(marks)];
        if (made & FILE_ATTRIBUTE_DIRECTORY) {
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        } else {
            const win32::KernelHandle file{
                CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, made, nullptr)};
            DWORD written = 0;
            ASSERT_TRUE(file && WriteFile(file.get(), "x", 1, &written, nullptr));
        }
        taken.push_back(path);
    }

    const int32_t count;
    const P<win32::CDiskStreamFactory> disk = makeObject<win32::CDiskStreamFactory>();
};

class StoreFile : public testing::WithParamInterface<StoreKind>, public StoreFixture {
protected:
    StoreFile() : StoreFixture(GetParam()) {}

    P<IValueStore> openThrough(P<IStreamFactory> files) const
    {
        const P<IURI> uri = pathToURI(path.c_str());
        if (kind == StoreKind::xml)
            return makeObject<CXmlValueStore>(*uri, OpenMode::readWrite, files);
        return makeObject<CJsonValueStore>(*uri, OpenMode::readWrite, files);
    }

    /// A store that writes to a disk with `bytes` of room.
    P<IValueStore> openOnAFullDisk(int64_t bytes) const
    {
        room = bytes;
        return openThrough(makeObject<win32::CDiskStreamFactory>(win32::DiskFunctions{writeWhileThereIsRoom}));
    }

    ptrdiff_t countFiles() const { return std::distance(std::filesystem::directory_iterator{folder.path()}, {}); }

    /// The names in a folder of the scratch folder, or in the scratch folder itself.
    std::set<std::wstring> listing(std::wstring_view name = {}) const
    {
        std::set<std::wstring> names;
        win32::DirectorySearch search{LR"(\\?\)" + (name.empty() ? folder.path() : folder.path(name)) + L"\\*"};
        while (const WIN32_FIND_DATAW* entry = search.next())
            names.insert(entry->cFileName);
        return names;
    }

    /// The store's change cannot be saved: the error names the file, and the folder is as it was.
    template <class Error>
    void expectRefused(IValueStore& store) const
    {
        const std::set<std::wstring> before = listing();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        const String description = descriptionOf<Error>([&] {
            store.setString(L"n", L"after");
            store.flush();
        });
        EXPECT_NE(std::wstring{WideText{description}.view()}.find(path), std::wstring::npos)
            << testing::PrintToString(description);
        EXPECT_EQ(GetFileAttributesW(path.c_str()), attributes);
        EXPECT_EQ(listing(), before);
    }

    /// What another program finds when it looks at the store's file while "n" is saved, if anything is amiss.
    std::optional<std::string> lookAtTheFile() const
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
            return "missing";
        if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0)
            return "empty";
        try {
            if (open(OpenMode::read)->getString(L"n", L"").isEmpty())
                return "read without the value";
        } catch (const CError& error) {
            return "unreadable: " + std::string{UTF8Text{error.getDescription()}.view()};
        }
        return std::nullopt;
    }

    /// Saves the value "n" through a store of its own.
    void save(const String& value) const
    {
        const P<IValueStore> store = open();
        store->setString(L"n", value);
        store->flush();
    }

    void setMarks(DWORD marks) const { ASSERT_TRUE(SetFileAttributesW(path.c_str(), marks)); }
    DWORD getMarks() const
    {
        return GetFileAttributesW(path.c_str()) &
               (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
    }

    const std::wstring path = folder.path(fileName(kind));
};

std::string nameOf(const testing::TestParamInfo<StoreKind>& info)
{
    return info.param == StoreKind::xml ? "Xml" : "Json";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Stores, StoreFile, testing::Values(StoreKind::xml, StoreKind::json), nameOf);

TEST_P(StoreFile, AWriteThatFailsPartwayLeavesTheFileAsItWas)
{
    // Some 56 KB of values, which grow beyond the 64 KB of room that the disk has.
    constexpr int32_t count = 1800;
    const bool isXml = kind == StoreKind::xml;
    std::string before = isXml ? "<valuestore" : "{";
    for (int32_t index = 0; index < count; ++index) {
        const std::string name = "v" + std::to_string(index);
        before += isXml ? " " + name + "='twenty-two characters'" : "\"" + name + "\":\"twenty-two characters\",";
    }
    before += isXml ? "/>" : "\"last\":0}";
    writeFile(before);

    const P<IValueStore> store = openOnAFullDisk(64 * 1024);
    const auto grow = [&] {
        store->setString(L"v0", makeWCharString(std::wstring(13'000, L'x')));
        store->flush();
    };
    EXPECT_EQ(descriptionOf<CFileError>(grow),
              L"Error saving the file '"_s + path.c_str() + L"' (" + getWin32ErrorText(ERROR_DISK_FULL) + L").");
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(countFiles(), 1);
    const P<IValueStore> reopened = open();
    for (int32_t index = 0; index < count; ++index)
        ASSERT_EQ(reopened->getString(L"v" + intToString(index), L""), L"twenty-two characters") << index;

    // With room again, the change that waited is written.
    room = INT64_MAX;
    store->flush();
    EXPECT_EQ(open()->getString(L"v0", L"").getLength(), 13'000);
    EXPECT_EQ(countFiles(), 1);
}

// In a plain path Windows reads the folder "d." as "d".
TEST_P(StoreFile, InAFolderThatWindowsWouldReadAsItsSiblingReadsAndWritesItsOwnFile)
{
    const auto fileIn = [&](const wchar_t* folderName) { return std::wstring{folderName} + L'\\' + fileName(kind); };
    const auto openIn = [&](const wchar_t* folderName) {
        return getValueStoreManager()->openValueStore(*pathToURI(folder.path(fileIn(folderName)).c_str()),
                                                      OpenMode::readWrite);
    };
    folder.makeFolder(L"d");
    folder.makeFolder(L"d.");
    const P<IValueStore> sibling = openIn(L"d");
    sibling->setString(L"folder", L"d");
    sibling->flush();
    const std::string siblingFile = folder.read(fileIn(L"d"));

    const P<IValueStore> store = openIn(L"d.");
    EXPECT_EQ(store->getString(L"folder", L"none"), L"none");
    store->setString(L"folder", L"d.");
    store->flush();
    EXPECT_EQ(openIn(L"d.")->getString(L"folder", L""), L"d.");
    EXPECT_EQ(folder.read(fileIn(L"d")), siblingFile);
}

TEST_P(StoreFile, ASaveKeepsTheFilesHiddenAndSystemMarks)
{
    for (const DWORD marks :
         {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}) {
        save(L"before");
        setMarks(marks);
        save(L"after");
        EXPECT_EQ(getMarks(), marks) << marks;
        EXPECT_EQ(open()->getString(L"n", L""), L"after") << marks;
        EXPECT_EQ(countFiles(), 1);
        setMarks(FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_P(StoreFile, ASaveOverAReadOnlyFileIsRefusedAndLeavesItAsItWas)
{
    for (const DWORD marks : {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}) {
        save(L"before");
        const std::string before = readFile();
        setMarks(marks);
        EXPECT_THROW(save(L"after"), CFileAccessDeniedError) << marks;
        EXPECT_EQ(readFile(), before) << marks;
        EXPECT_EQ(getMarks(), marks);
        EXPECT_EQ(countFiles(), 1);
        setMarks(FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_P(StoreFile, IsWholeAtEveryMomentOfASave)
{
    constexpr int32_t saves = 150;
    save(L"0");
    std::map<std::string, int32_t> faults;
    {
        const Repeatedly looking{[&] {
            if (const std::optional<std::string> fault = lookAtTheFile())
                ++faults[*fault];
        }};
        // Wine replaces no file that is open, so a save that finds the looker reading is refused, and made again.
        for (int32_t saved = 1, refused = 0; saved <= saves && refused < 100 * saves;) {
            try {
                save(intToString(saved));
                ++saved;
            } catch (const CFileAccessDeniedError&) {
                ++refused;
            }
        }
    }
    EXPECT_EQ(faults, (std::map<std::string, int32_t>{}));
    EXPECT_EQ(open()->getString(L"n", L""), intToString(saves));
    EXPECT_EQ(countFiles(), 1);
}

TEST_P(StoreFile, ASaveOverAFolderIsRefusedAndLeavesItAsItWas)
{
    const P<IValueStore> store = open();
    const std::wstring inside = std::wstring{fileName(kind)} + L"\\kept.txt";
    folder.write(inside, "kept");
    expectRefused<CFileAccessDeniedError>(*store);
    EXPECT_EQ(folder.read(inside), "kept");
}

TEST_P(StoreFile, ASaveToADevicesNameIsRefusedAndWritesNothing)
{
    for (const wchar_t* name : {L"nul", L"d\\Nul .json", L"con.xml"}) {
        const P<IURI> uri = pathToURI(folder.path(name).c_str());
        const P<IValueStore> store = kind == StoreKind::xml
                                         ? P<IValueStore>{makeObject<CXmlValueStore>(*uri, OpenMode::write)}
                                         : P<IValueStore>{makeObject<CJsonValueStore>(*uri, OpenMode::write)};
        const String description = descriptionOf<CFileAccessDeniedError>([&] {
            store->setString(L"n", L"after");
            store->flush();
        });
        EXPECT_NE(std::wstring{WideText{description}.view()}.find(folder.path(name)), std::wstring::npos)
            << testing::PrintToString(description);
    }
    EXPECT_EQ(countFiles(), 0);
}

TEST_P(StoreFile, ASaveOverAFileThatAnotherHandleKeepsOpenIsRefusedAndLeavesItAsItWas)
{
    save(L"before");
    const std::string before = readFile();
    const P<IValueStore> store = open();
    // Without FILE_SHARE_DELETE, as most programs open a file: no rename may replace it meanwhile.
    const win32::KernelHandle held{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr)};
    ASSERT_TRUE(held);
    expectRefused<CFileError>(*store);
    EXPECT_EQ(readFile(), before);
}

// Paths that only their long form reaches, which the new file's path and the rename take too.
TEST_P(StoreFile, SavesAgainAndAgainInAFolderThatOnlyTheLongFormReaches)
{
    for (const std::wstring& folderName :
         {std::wstring{L"d "}, std::wstring(130, L'a') + L"\\" + std::wstring(130, L'b')}) {
        folder.makeFolder(folderName);
        const std::wstring name = folderName + L"\\" + fileName(kind);
        const P<IURI> uri = pathToURI(folder.path(name).c_str());
        for (const wchar_t* value : {L"1", L"2", L"3"}) {
            const P<IValueStore> store = getValueStoreManager()->openValueStore(*uri, OpenMode::readWrite);
            store->setString(L"n", value);
            store->flush();
            EXPECT_EQ(getValueStoreManager()->openValueStore(*uri, OpenMode::read)->getString(L"n", L""), value);
            EXPECT_EQ(listing(folderName), std::set<std::wstring>{fileName(kind)});
        }
    }
}

TEST_P(StoreFile, ASaveNeverOpensWhatLiesAtTheNameOfItsNewFileAndTriesAnotherName)
{
    save(L"before");
    const auto files = makeObject<Crowding>(3);
    const P<IValueStore> store = openThrough(files);
    store->setString(L"n", L"after");
    store->flush();
    EXPECT_EQ(open()->getString(L"n", L""), L"after");
    EXPECT_EQ(files->taken.size(), 3u);
    EXPECT_TRUE(files->areTakenItemsAsMade());
    EXPECT_EQ(listing().size(), 4u);

    // Only so many times: then the save names the file, and why.
    const auto crowded = makeObject<Crowding>(100);
    const std::set<std::wstring> before = listing();
    const String description = descriptionOf<CFileError>([&] {
        const P<IValueStore> refused = openThrough(crowded);
        refused->setString(L"n", L"lost");
        refused->flush();
    });
    EXPECT_EQ(description,
              L"Error saving the file '"_s + path.c_str() + L"' (" + getWin32ErrorText(ERROR_FILE_EXISTS) + L").");
    EXPECT_EQ(crowded->taken.size(), 16u);
    EXPECT_TRUE(crowded->areTakenItemsAsMade());
    EXPECT_EQ(listing().size(), before.size() + 16);
    EXPECT_EQ(open()->getString(L"n", L""), L"after");
}

TEST_P(StoreFile, ASaveWorksBesideTheFilesThatSavesKilledUnderItsIdsLeft)
{
    // The names that a save on this thread gave its new file once. Under Wine a program started anew gets the process
    // and thread ids of the one before it, and so its names too.
    const std::wstring stem =
        L"~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetCurrentThreadId());
    std::set<std::wstring> names{fileName(kind)};
    for (int32_t attempt = 0; attempt < 40; ++attempt) {
        const std::wstring name = stem + (attempt > 0 ? L"-" + std::to_wstring(attempt) : L"") + L".new";
        folder.write(name, "left by a save that was killed");
        names.insert(name);
    }
    save(L"1");
    save(L"2");
    EXPECT_EQ(open()->getString(L"n", L""), L"2");
    EXPECT_EQ(listing(), names);
    EXPECT_EQ(folder.read(stem + L".new"), "left by a save that was killed");
}
