#include "filesystem/files/CFileInformation.h"
#include "filesystem/files/DiskQueries.h"
#include "filesystem/files/VersionResource.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/win32/QueryText.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace lumo::win32 {
namespace {

using Bytes = std::vector<uint8_t>;

void appendAligned(Bytes& bytes, const void* data, size_t size)
{
    bytes.resize((bytes.size() + 3) / 4 * 4);
    std::copy_n(static_cast<const uint8_t*>(data), size, std::back_inserter(bytes));
}

/// A node of a version resource: three numbers, a key, a value and the children.
Bytes node(std::wstring key, std::span<const std::byte> value, size_t valueLength, bool isText,
           const std::vector<Bytes>& children = {})
{
    key.insert(0, {L'\0', static_cast<wchar_t>(valueLength), isText});
    Bytes bytes;
    appendAligned(bytes, key.c_str(), (key.size() + 1) * sizeof(wchar_t));
    appendAligned(bytes, value.data(), value.size());
    for (const Bytes& child : children)
        appendAligned(bytes, child.data(), child.size());
    bytes[0] = LOBYTE(bytes.size());
    bytes[1] = HIBYTE(bytes.size());
    return bytes;
}

Bytes group(const wchar_t* key, const std::vector<Bytes>& children)
{
    return node(key, {}, 0, true, children);
}

Bytes text(const wchar_t* key, const std::wstring& value)
{
    return node(key, std::as_bytes(std::span{value.c_str(), value.size() + 1}), value.size() + 1, true);
}

Bytes translations(const std::vector<uint16_t>& numbers)
{
    return group(L"VarFileInfo", {node(L"Translation", std::as_bytes(std::span{numbers}), numbers.size() * 2, false)});
}

Bytes englishTexts(const std::vector<Bytes>& texts)
{
    return group(L"StringFileInfo", {group(L"040904b0", texts)});
}

Bytes resource(const std::vector<Bytes>& children)
{
    const VS_FIXEDFILEINFO fixed[] = {{VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, 0x0002'0005, 0xF00B'0007, 9, 9, 0, 0,
                                       VOS_NT_WINDOWS32, VFT_DLL, 0, 0, 0}};
    return node(L"VS_VERSION_INFO", std::as_bytes(std::span{fixed}), sizeof fixed, false, children);
}

TEST(FileInformation, ReadsTheVersionResourceOfAProgram)
{
    std::vector<Bytes> texts;
    for (const std::wstring name : {L"CompanyName", L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
                                    L"ProductName", L"ProductVersion", L"FileDescription", L"InternalName"})
        texts.push_back(text(name.c_str(), L"\u00A9" + name));
    Bytes bytes = resource({englishTexts(texts), translations({0x0409, 0x04B0})});

    const support::ScratchFolder folder;
    const std::wstring path = folder.path(L"a.dll");
    ASSERT_TRUE(CopyFileW((*queryText(GetSystemDirectoryW) + L"\\version.dll").c_str(), path.c_str(), TRUE));
    const HANDLE update = BeginUpdateResourceW(path.c_str(), TRUE);
    ASSERT_TRUE(UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), 0x0409, bytes.data(),
                                static_cast<DWORD>(bytes.size())));
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));

    const CFileInformation file{*pathToURI(path.c_str())};
    EXPECT_EQ(file.getCompanyName(), L"\u00A9CompanyName");
    EXPECT_EQ(file.getLegalCopyright(), L"\u00A9LegalCopyright");
    EXPECT_EQ(file.getLegalTrademarks(), L"\u00A9LegalTrademarks");
    EXPECT_EQ(file.getOriginalFilename(), L"\u00A9OriginalFilename");
    EXPECT_EQ(file.getProductName(), L"\u00A9ProductName");
    EXPECT_EQ(file.getProductVersion(), L"\u00A9ProductVersion");
    EXPECT_EQ(file.getFileDescription(), L"\u00A9FileDescription");
    EXPECT_EQ(file.getInternalName(), L"\u00A9InternalName");

    ASSERT_TRUE(file.hasVersion());
    const P<IVersion> version = file.getVersion();
    EXPECT_EQ(version->toString(), L"2.5.61451.7");
    EXPECT_EQ((std::array{version->getMajor(), version->getMinor(), version->getBuild(), version->getRevision()}),
              (std::array{2, 5, 61451, 7}));
}

TEST(FileInformation, OfAPlainFileHasOnlySizeAndTimes)
{
    const support::ScratchFolder folder;
    const CFileInformation file{*pathToURI(folder.write(L"a.txt", "12345").c_str())};
    EXPECT_FALSE(file.hasVersion());
    EXPECT_FALSE(file.getVersion());
    EXPECT_TRUE(file.getProductName().isEmpty() && !file.getProductName().isNull());
    EXPECT_EQ(file.getFileSize(), 5);
    EXPECT_GT(file.getFileTimes()->getLastWriteTime(), 0);
}

TEST(FileInformation, IsNeverThatOfAnotherFile)
{
    const support::ScratchFolder folder;
    folder.write(L"a.txt", "12345");
    const String base = pathToURI(folder.path(L"").c_str())->toString();
    for (const wchar_t* name : {L"missing.txt", L"*.txt", L"%3F.txt", L"a.txt%00.ogg"})
        EXPECT_THROW(CFileInformation{CURI{base + name}}, CFileNotFoundError) << name;
}

TEST(VersionResource, HasTextsOnlyUnderItsFirstTranslation)
{
    const Bytes texts = englishTexts({text(L"ProductName", L"Player")});
    const std::pair<Bytes, const wchar_t*> cases[] = {
        {resource({texts, translations({0x0409, 0x04B0, 0x0407, 0x04B0})}), L"Player"},
        {resource({texts, translations({0x0407, 0x04B0, 0x0409, 0x04B0})}), L""},
        {resource({texts, translations({0x0409})}), L""},
        {resource({texts}), L""},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_TRUE(VersionResource{bytes}.getVersion());
        EXPECT_EQ(VersionResource{bytes}.getText(L"ProductName"), expected);
        EXPECT_FALSE(VersionResource{bytes}.getText(L"CompanyName").isNull());
    }
}

TEST(VersionResource, DoesNotTrustItsLengths)
{
    const auto readLastText = [](std::wstring_view stored, size_t claimedLength) {
        const Bytes last = node(L"ProductName", std::as_bytes(std::span{stored}), claimedLength, true);
        return VersionResource{resource({translations({0x0409, 0x04B0}), englishTexts({last})})}.getText(
            L"ProductName");
    };
    EXPECT_EQ(readLastText({L"abc\0", 4}, 8), L"abc");
    EXPECT_EQ(readLastText(L"abcd", 4), L"abcd");
    EXPECT_EQ(readLastText(L"abcd", 5000), L"");
    EXPECT_EQ(readLastText(L"abcd", 0), L"");

    Bytes cutShort = resource({});
    cutShort.resize(cutShort.size() - 4);
    EXPECT_FALSE(VersionResource{cutShort}.getVersion());
    EXPECT_FALSE(VersionResource{node(L"VS_VERSION_INFO", {}, 0, false, {Bytes(100)})}.getVersion());
}

TEST(VersionResource, SurvivesAnyOneDamagedWord)
{
    const Bytes intact = resource({translations({0x0409, 0x04B0}), englishTexts({text(L"ProductName", L"Player")})});
    for (size_t at = 0; at < intact.size(); at += 2) {
        Bytes damaged = intact;
        damaged[at + 1] = 0x0F;
        const VersionResource version{damaged};
        EXPECT_LE(version.getText(L"ProductName").getLength(), 7) << at;
        EXPECT_EQ(version.getText(L"CompanyName"), L"") << at;
    }
}

TEST(DiskFolder, IsToldFromAFileWithOrWithoutTheFinalSlash)
{
    const support::ScratchFolder folder;
    for (const std::wstring& name : {std::wstring(L"short"), std::wstring(230, L'x')}) {
        const std::wstring path = folder.path(name);
        ASSERT_TRUE(CreateDirectoryW((LR"(\\?\)" + path).c_str(), nullptr));
        EXPECT_TRUE(isDiskFolder(*pathToURI(path.c_str())));
        EXPECT_TRUE(isDiskFolder(*pathToURI((path + L'\\').c_str())));
        EXPECT_FALSE(isDiskFolder(*pathToURI((path + L'y').c_str())));
    }
    EXPECT_FALSE(isDiskFolder(*pathToURI(folder.write(L"a.txt", "").c_str())));
    EXPECT_FALSE(isDiskFolder(CURI{L"file:///"_s}));
}

} // namespace
} // namespace lumo::win32
