#include "filesystem/shell/ShellIdURI.h"
#include "filesystem/shell/ShellNamespace.h"
#include "filesystem/volumes/CFileSystemVolume.h"
#include "filesystem/volumes/StorageProperties.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/object/Cast.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/filesystem/EnumTexts.h"
#include "tests/support/Errors.h"
#include "tests/support/FakeCall.h"
#include "tests/support/PrintString.h"

#include <winioctl.h>

#include <gtest/gtest.h>

namespace lumo::win32 {
namespace {

using support::descriptionOf;
using support::FakeCall;
using support::Texts;
using support::textsOf;

String uriTextOf(const wchar_t* path)
{
    return pathToURI(path)->toString();
}

String unusedDriveRoot()
{
    wchar_t root[] = L"Y:\\";
    while (GetLogicalDrives() & 1u << (root[0] - L'A'))
        --root[0];
    return root;
}

BOOL WINAPI pathNotFound(LPCWSTR, LPWSTR, DWORD)
{
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
}

TEST(Volume, IsFoundAgainByItsId)
{
    const CVolumeManager volumes;
    const String name = volumes.getVolumeNameForMountPoint(L"C:");
    ASSERT_TRUE(name.startsWith(LR"(\\?\Volume{)"));
    EXPECT_EQ(std::ranges::count(textsOf(volumes.getVolumeNames()), name), 1);
    EXPECT_EQ(volumes.getVolumePathName(LR"(C:\windows\system32)"), L"C:\\");

    EXPECT_EQ(CFileSystemVolume{L"C:\\"}.getId(), L"osfs:" + name);
    EXPECT_EQ(CFileSystemVolume{L"osfs:" + name}.getId(), L"osfs:" + name);
    EXPECT_EQ(textsOf(CFileSystemVolume{L"C:\\"}.getMountPointURIs()), Texts{uriTextOf(L"C:\\")});
}

TEST(Volume, IsKnownByItsRootWhereWindowsHasNoVolumeFunctions)
{
    const VolumeFunctions none;
    for (const wchar_t* id : {L"osfs:C:", L"osfs:C:/", L"osfs:C:\\", L"C:\\"}) {
        const CFileSystemVolume volume{id, none};
        EXPECT_EQ(volume.getId(), L"osfs:C:\\");
        EXPECT_EQ(textsOf(volume.getMountPointURIs()), Texts{uriTextOf(L"C:\\")});
    }

    const CFileSystemVolume volume{L"C:\\", none};
    EXPECT_GT(volume.getFreeSpace(), 0);
    EXPECT_EQ(volume.getLocationInformation(), L"");

    const CVolumeManager volumes{none};
    EXPECT_FALSE(volumes.getVolumeNames());
    EXPECT_FALSE(volumes.getVolumePathNames(L"any"));
    EXPECT_TRUE(volumes.getVolumePathName(L"C:\\").isNull());
}

TEST(Volume, WithoutANameHasAnIdOnlyWhileItsRootExists)
{
    const VolumeFunctions functions{.getVolumeNameForVolumeMountPoint = pathNotFound};
    EXPECT_EQ(CFileSystemVolume(L"C:\\", functions).getId(), L"osfs:C:\\");
    EXPECT_THROW(CFileSystemVolume(unusedDriveRoot(), functions).getId(), CFileNotFoundError);
}

TEST(Volume, ListsEveryFolderWhereItIsMounted)
{
    static constexpr wchar_t paths[] = L"D:\\\0C:\\mounted\0";
    VolumeFunctions functions = VolumeFunctions::find();
    functions.getVolumePathNamesForVolumeName =
        FakeCall{[](LPCWSTR, LPWCH buffer, DWORD capacity, PDWORD needed) -> BOOL {
            *needed = std::size(paths);
            SetLastError(ERROR_MORE_DATA);
            return capacity >= *needed && std::ranges::copy(paths, buffer).out;
        }};
    EXPECT_EQ(textsOf(CFileSystemVolume(L"C:\\", functions).getMountPointURIs()),
              (Texts{uriTextOf(L"D:\\"), uriTextOf(L"C:\\mounted\\")}));

    functions.getVolumePathNamesForVolumeName = FakeCall{[](LPCWSTR, LPWCH, DWORD, PDWORD) -> BOOL {
        SetLastError(ERROR_NOT_READY);
        return FALSE;
    }};
    EXPECT_EQ(descriptionOf<CError>([&] { CFileSystemVolume(L"C:\\", functions).getMountPointURIs(); }),
              getWin32ErrorText(ERROR_NOT_READY));

    // The root is spelt unlike the drive's, so only their volume names can match.
    functions.getVolumePathNamesForVolumeName = nullptr;
    EXPECT_EQ(textsOf(CFileSystemVolume(L"C:/", functions).getMountPointURIs()), Texts{uriTextOf(L"C:\\")});
}

TEST(Volume, TellsFreeSpaceFromTheUsersQuota)
{
    const VolumeFunctions functions{.getDiskFreeSpaceEx = FakeCall{[](LPCWSTR, PULARGE_INTEGER available,
                                                                      PULARGE_INTEGER, PULARGE_INTEGER free) -> BOOL {
                                        available->QuadPart = 5'000'000'000;
                                        free->QuadPart = 9'000'000'000;
                                        return TRUE;
                                    }}};
    const CFileSystemVolume volume{L"C:\\", functions};
    EXPECT_EQ(volume.getAvailableSpace(), 5'000'000'000);
    EXPECT_EQ(volume.getFreeSpace(), 9'000'000'000);
}

TEST(Volume, RaisesWhenItsDriveIsMissing)
{
    const CFileSystemVolume present{L"C:\\"};
    EXPECT_FALSE(present.getLabel().isNull());
    EXPECT_GT(present.getAvailableSpace(), 0);

    const CFileSystemVolume missing{unusedDriveRoot()};
    EXPECT_THROW(missing.getLabel(), CError);
    EXPECT_THROW(missing.getFreeSpace(), CError);
}

TEST(Volume, AnswersForTheDriveOfAURI)
{
    const CFileSystemVolume volume{unusedDriveRoot()};
    const P<IURI> onDisk = pathToURI(LR"(C:\a\b\c.ogg)");
    EXPECT_EQ(volume.getDriveType(*onDisk), DRIVE_FIXED);
    EXPECT_FALSE(volume.isRemote(*onDisk) || volume.isCDROM(*onDisk) || volume.isRemovable(*onDisk));
    EXPECT_FALSE(volume.getSerialNumber(*onDisk).isNull());
    EXPECT_EQ(CVolumeManager::getDriveType(L" /C:/a "), DRIVE_FIXED);

    for (const wchar_t* text : {L"file://server/share/a.ogg", L"file:///", L"file:///music/a.ogg", L"http://h/C:/a"}) {
        const CURI uri{String(text)};
        EXPECT_EQ(volume.getDriveType(uri), 0) << text;
        EXPECT_FALSE(volume.isRemovable(uri)) << text;
        EXPECT_EQ(volume.isRemote(uri), !uri.getHost().isEmpty()) << text;
    }
    EXPECT_TRUE(volume.getSerialNumber(CURI{L"file://server/share/a.ogg"_s}).isNull());
    EXPECT_THROW(volume.getSerialNumber(CURI{L"http://h/a"_s}), CURITypeNotSupportedError);
}

TEST(Volume, AnswersForAShellItemByItsPath)
{
    const CFileSystemVolume volume{L"C:\\"};
    EXPECT_EQ(volume.getDriveType(*createShellIdURI(*getSpecialFolderList(CSIDL_WINDOWS), true)), DRIVE_FIXED);
    EXPECT_EQ(volume.getDriveType(CURI{L"shellid:/"_s}), DRIVE_FIXED);

    const P<IURI> computer = createShellIdURI(*getSpecialFolderList(CSIDL_DRIVES), true);
    EXPECT_EQ(volume.getDriveType(*computer), 0);
    EXPECT_EQ(descriptionOf<CError>([&] { volume.getSerialNumber(*computer); }),
              L"The ITEMIDLIST does not refer to a path.");
}

TEST(StorageProperties, NeedTheUpperCaseLetterOfADevice)
{
    EXPECT_EQ(descriptionOf<CError>([] { CVolumeManager::isRemovable(L"c:\\"); }),
              L"Error getting the storage properties for drive letter 'c' (Invalid drive letter).");
    EXPECT_THROW(CVolumeManager::isRemovable(L" / "), CError);

    const String root = unusedDriveRoot();
    EXPECT_EQ(descriptionOf<CError>([&] { CVolumeManager::getSerialNumber(root); }),
              L"Error getting the storage properties for drive letter '" + root.substring(0, 1) + L"' (" +
                  getWin32ErrorText(ERROR_FILE_NOT_FOUND) + L").");
}

TEST(StorageProperties, CountRemovableMediaAndHotPluggedBuses)
{
    for (uint8_t bus = 0; bus < 20; ++bus) {
        StorageProperties properties;
        properties.bytes[offsetof(STORAGE_DEVICE_DESCRIPTOR, BusType)] = bus;
        EXPECT_EQ(properties.isRemovable(), bus == 4 || bus == 6 || bus == 7 || bus == 12 || bus == 13) << int{bus};
        properties.bytes[offsetof(STORAGE_DEVICE_DESCRIPTOR, RemovableMedia)] = 1;
        EXPECT_TRUE(properties.isRemovable());
    }
}

TEST(StorageProperties, KeepTheSerialNumberWithinTheirBytes)
{
    const struct {
        uint32_t offset;
        std::string_view stored;
        const wchar_t* expected;
    } cases[] = {
        {100, "  \x01\x1FS3Z9 X  ", L"S3Z9 X"},
        {100, "\x01\x02", L""},
        {0, "", L""},
        {9996, "ABC", L"ABC"},
        {9997, "ABC", L""},
        {10000, "", L""},
        {0xFFFFFFFF, "", L""},
    };
    for (const auto& [offset, stored, expected] : cases) {
        const auto properties = std::make_unique<StorageProperties>();
        properties->bytes[0] = 'V';
        std::memcpy(&properties->bytes[offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset)], &offset, 4);
        if (!stored.empty())
            std::ranges::copy(stored, &properties->bytes[offset]);
        EXPECT_EQ(properties->getRawSerialNumber(), expected) << offset;
    }
}

TEST(SerialNumber, IsDecodedOnlyWhenAllOfItIsSwappedHexadecimal)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"4241", L"AB"},
        {L"20206b4A207e", L"Jk~"},
        {L"424142414", L"424142414"},
        {L" WD-WX12", L"WD-WX12"},
        {L"421F", L"421F"},
        {L"42417F41", L"42417F41"},
        {L"", L""},
    };
    for (const auto& [reported, expected] : cases)
        EXPECT_EQ(CVolumeManager::decodeSerialNumber(reported), expected);
}

} // namespace
} // namespace lumo::win32
