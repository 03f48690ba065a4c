// The files of the XML and JSON stores: written whole, or not at all.

#include "foundation/text/format/NumberConversion.h"
#include "io/stores/CJsonValueStore.h"
#include "io/stores/CXmlValueStore.h"
#include "io/streams/CDiskStreamFactory.h"
#include "tests/io/stores/StoreFixture.h"
#include "tests/support/FakeCall.h"

#include <filesystem>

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

class StoreFile : public testing::WithParamInterface<StoreKind>, public StoreFixture {
protected:
    StoreFile() : StoreFixture(GetParam()) {}

    /// A store that writes to a disk with `bytes` of room.
    P<IValueStore> openOnAFullDisk(int64_t bytes) const
    {
        room = bytes;
        const P<IURI> uri = pathToURI(path.c_str());
        const auto disk = makeObject<win32::CDiskStreamFactory>(win32::DiskFunctions{writeWhileThereIsRoom});
        if (kind == StoreKind::xml)
            return makeObject<CXmlValueStore>(*uri, OpenMode::readWrite, disk);
        return makeObject<CJsonValueStore>(*uri, OpenMode::readWrite, disk);
    }

    ptrdiff_t countFiles() const { return std::distance(std::filesystem::directory_iterator{folder.path()}, {}); }

    /// Saves the value "n" through a store of its own.
    void save(const wchar_t* value) const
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
    EXPECT_THROW(grow(), CError);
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
