#include "filesystem/volumes/CVolumeManager.h"

#include "filesystem/volumes/StorageProperties.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/Digits.h"
#include "foundation/win32/UniqueHandle.h"

#include <winioctl.h>

#include <algorithm>
#include <optional>
#include <string>

namespace lumo::win32 {
namespace {

/// Empty when the path has no character left to be one.
String getDriveLetter(const String& path)
{
    const String trimmed = path.trim(L' ');
    const WideText text{trimmed.startsWith(L"/") ? trimmed.substring(1) : trimmed};
    return makeWCharString(text.view().substr(0, 1));
}

[[noreturn]] void throwStorageError(const String& letter, const String& reason)
{
    throw CError(localize("lumo.CVolumeManager.GetStoragePropertiesFailed"_s,
                          L"Error getting the storage properties for drive letter '%DRIVE%' (%MSG%)."_s)
                     .replaceAll(L"%DRIVE%", letter)
                     .replaceAll(L"%MSG%", reason));
}

StorageProperties queryStorage(const String& path)
{
    StorageProperties properties;
    CVolumeManager::getStorageProperties(path, properties.bytes);
    return properties;
}

/// Nothing unless the text is whole words in hexadecimal, each of whose bytes is printable ASCII.
std::optional<std::wstring> decodeSwappedWords(std::wstring_view digits)
{
    if (digits.size() % 4 != 0)
        return std::nullopt;

    std::wstring text;
    for (; !digits.empty(); digits.remove_prefix(4)) {
        for (const size_t at : {2, 0}) {
            const auto high = digitValueIn(16, digits[at]);
            const auto low = digitValueIn(16, digits[at + 1]);
            const uint32_t character = high && low ? *high * 16 + *low : 0;
            if (character < L' ' || character > L'~')
                return std::nullopt;
            text += static_cast<wchar_t>(character);
        }
    }
    return text;
}

} // namespace

int32_t CVolumeManager::getDriveType(const String& path)
{
    return static_cast<int32_t>(GetDriveTypeW(WideText(getDriveLetter(path) + L":\\").c_str()));
}

void CVolumeManager::getStorageProperties(const String& path, std::span<uint8_t> buffer)
{
    const String letter = getDriveLetter(path);
    if (const uint32_t code = letter->getCharAtChecked(0); code < L'A' || code > L'Z')
        throwStorageError(letter, L"Invalid drive letter"_s);

    // Asking for no access needs no administrator and no medium in the drive.
    const WideText name{LR"(\\.\)" + letter + L":"};
    const KernelHandle device{
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)};

    std::ranges::fill(buffer, uint8_t{0});
    STORAGE_PROPERTY_QUERY query{StorageDeviceProperty, PropertyStandardQuery, {}};
    DWORD written = 0;
    if (!device || !DeviceIoControl(device.get(), IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer.data(),
                                    static_cast<DWORD>(buffer.size()), &written, nullptr))
        throwStorageError(letter, getWin32ErrorText(GetLastError()));
}

bool CVolumeManager::isRemovable(const String& path)
{
    return queryStorage(path).isRemovable() || getDriveType(path) == DRIVE_REMOVABLE;
}

String CVolumeManager::getSerialNumber(const String& path)
{
    return decodeSerialNumber(queryStorage(path).getRawSerialNumber());
}

String CVolumeManager::decodeSerialNumber(const String& text)
{
    const auto decoded = decodeSwappedWords(WideText(text).view());
    return (decoded ? makeWCharString(*decoded) : text).trim(L' ');
}

} // namespace lumo::win32
