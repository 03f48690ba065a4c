#include "filesystem/volumes/CVolumeManager.h"

#include "foundation/containers/IArray.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/Library.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>

namespace lumo::win32 {
namespace {

/// A buffer that still ends in two terminators when a call has filled all of its capacity.
std::wstring makeBuffer(DWORD capacity)
{
    return std::wstring(size_t{capacity} + 2, L'\0');
}

/// The terminated texts that follow each other up to an empty one.
P<IConstEnum> enumerateTexts(const wchar_t* texts)
{
    const P<IConstArray> list = createConstArray();
    for (; *texts; texts += std::wcslen(texts) + 1)
        list->add(String(texts).get());
    return getArrayEnum(list);
}

} // namespace

VolumeFunctions VolumeFunctions::find()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    VolumeFunctions found;
    bindFunction(found.getDiskFreeSpaceEx, kernel, "GetDiskFreeSpaceExW");
    bindFunction(found.getVolumeNameForVolumeMountPoint, kernel, "GetVolumeNameForVolumeMountPointW");
    bindFunction(found.getVolumePathName, kernel, "GetVolumePathNameW");
    bindFunction(found.getVolumePathNamesForVolumeName, kernel, "GetVolumePathNamesForVolumeNameW");
    bindFunction(found.findFirstVolume, kernel, "FindFirstVolumeW");
    bindFunction(found.findNextVolume, kernel, "FindNextVolumeW");
    bindFunction(found.findVolumeClose, kernel, "FindVolumeClose");
    return found;
}

String CVolumeManager::getVolumeNameForMountPoint(const String& path) const
{
    if (!hasVolumeMountPoints())
        return nullString;

    DWORD error = ERROR_SUCCESS;
    {
        const WideText mountPoint{ensureTrailingBackslash(path)};
        const auto capacity = static_cast<DWORD>(mountPoint.view().size() + 101);
        std::wstring name = makeBuffer(capacity);
        if (functions.getVolumeNameForVolumeMountPoint(mountPoint.c_str(), name.data(), capacity))
            return name.c_str();
        error = GetLastError();
    }
    SetLastError(error); // Freeing the buffers may have changed it.
    return nullString;
}

String CVolumeManager::getVolumePathName(const String& path) const
{
    if (!functions.getVolumePathName)
        return nullString;

    const WideText wide{path};
    const auto capacity = static_cast<DWORD>(std::max<size_t>(2 * wide.view().size(), MAX_PATH) + 2);
    std::wstring root = makeBuffer(capacity);
    if (!functions.getVolumePathName(wide.c_str(), root.data(), capacity))
        return nullString;
    return root.c_str();
}

void CVolumeManager::getDiskFreeSpace(const String& root, int64_t* availableBytes, int64_t* totalFreeBytes) const
{
    const WideText folder{ensureTrailingBackslash(root)};
    ULARGE_INTEGER available{};
    ULARGE_INTEGER totalFree{};
    if (functions.getDiskFreeSpaceEx) {
        if (!functions.getDiskFreeSpaceEx(folder.c_str(), &available, nullptr, &totalFree))
            throwLastWin32Error();
    } else {
        DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
        if (!GetDiskFreeSpaceW(folder.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
            throwLastWin32Error();
        available.QuadPart = totalFree.QuadPart = uint64_t{sectorsPerCluster} * bytesPerSector * freeClusters;
    }

    if (availableBytes)
        *availableBytes = static_cast<int64_t>(available.QuadPart);
    if (totalFreeBytes)
        *totalFreeBytes = static_cast<int64_t>(totalFree.QuadPart);
}

P<IConstEnum> CVolumeManager::getVolumeNames() const
{
    if (!functions.findFirstVolume || !functions.findNextVolume || !functions.findVolumeClose)
        return nullptr;

    const P<IConstArray> names = createConstArray();
    wchar_t name[MAX_PATH + 1] = {};
    if (const HANDLE first = functions.findFirstVolume(name, MAX_PATH); first != INVALID_HANDLE_VALUE) {
        const std::unique_ptr<void, decltype(FindVolumeClose)*> search{first, functions.findVolumeClose};
        do
            names->add(String(name).get());
        while (functions.findNextVolume(search.get(), name, MAX_PATH));
    }
    return getArrayEnum(names);
}

P<IConstEnum> CVolumeManager::getVolumePathNames(const String& volumeName) const
{
    if (!functions.getVolumePathNamesForVolumeName)
        return nullptr;

    const WideText name{volumeName};
    DWORD needed = 0;
    if (functions.getVolumePathNamesForVolumeName(name.c_str(), nullptr, 0, &needed))
        return createEmptyEnum();
    if (GetLastError() != ERROR_MORE_DATA)
        throwLastWin32Error();

    // The volume may be mounted once more between the two calls.
    const DWORD capacity = needed + 1000;
    std::wstring paths = makeBuffer(capacity);
    if (!functions.getVolumePathNamesForVolumeName(name.c_str(), paths.data(), capacity, &needed))
        throwLastWin32Error();
    return enumerateTexts(paths.c_str());
}

P<IConstEnum> CVolumeManager::getLogicalDrives()
{
    constexpr DWORD capacity = 2000;
    std::wstring roots = makeBuffer(capacity);
    if (GetLogicalDriveStringsW(capacity, roots.data()) == 0)
        throwLastWin32Error();
    return enumerateTexts(roots.c_str());
}

String CVolumeManager::getVolumeLabel(const String& root)
{
    constexpr DWORD capacity = 1000;
    const WideText folder{root};
    std::wstring label = makeBuffer(capacity);
    if (!GetVolumeInformationW(folder.c_str(), label.data(), capacity, nullptr, nullptr, nullptr, nullptr, 0))
        throwLastWin32Error();
    return label.c_str();
}

String CVolumeManager::ensureTrailingBackslash(const String& path)
{
    if (path->endsWith(L"/"))
        return path.replace(path.getLength() - 1, 1, L"\\");
    return path->endsWith(L"\\") ? path : path + L"\\";
}

} // namespace lumo::win32
