#include "filesystem/transfer/Overlap.h"

#include "filesystem/FileURI.h"
#include "filesystem/FolderURI.h"
#include "filesystem/shell/ShellIdURI.h"
#include "foundation/errors/Errors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/FileTime.h"
#include "foundation/win32/Library.h"
#include "foundation/win32/QueryText.h"
#include "io/uri/CURI.h"
#include "io/uri/DiskPath.h"

namespace lumo {
namespace win32 {
namespace {

/// Empty for what is not on a disk.
std::wstring locate(const IURI& uri)
{
    try {
        return getFullPath(getDiskPath(uri.isScheme(shellIdScheme) ? *makeFileURI(uri) : uri));
    } catch (const CError&) {
        return {};
    }
}

/// What a path leads to. Not every file system numbers its files, and not every Windows tells the real path.
class DiskItem {
public:
    explicit DiskItem(const std::wstring& path) : realPath(makeWCharString(getEntryPath(path, L"")))
    {
        if (isDevicePath(path)) // such as the parent "d\com1" of "d\com1\x": opening a port already acts on it
            return;
        const KernelHandle item{CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
        if (!item)
            return;
        if (BY_HANDLE_FILE_INFORMATION facts; GetFileInformationByHandle(item.get(), &facts)) {
            volume = facts.dwVolumeSerialNumber;
            number = joinHalves(facts.nFileIndexHigh, facts.nFileIndexLow);
        }
        // Wine tells the path of "a." as that of "a".
        auto* query = hasTrimmedName(path)
                          ? nullptr
                          : findKernelFunction<DWORD WINAPI(HANDLE, LPWSTR, DWORD, DWORD)>("GetFinalPathNameByHandleW");
        if (query) {
            if (const auto real =
                    queryText([&](wchar_t* text, DWORD size) { return query(item.get(), text, size, 0); }))
                realPath = makeWCharString(getEntryPath(*real, L""));
        }
    }

    bool is(const DiskItem& other) const
    {
        if (isNumbered() && other.isNumbered() && volume == other.volume)
            return number == other.number;
        return realPath->equalsIgnoreCase(other.realPath);
    }

    bool holds(const DiskItem& other) const { return is(other) || other.realPath->startsWithIgnoreCase(realPath); }

private:
    bool isNumbered() const { return number != 0 && number != UINT64_MAX; }

    String realPath; ///< With a final separator.
    DWORD volume = 0;
    uint64_t number = 0;
};

bool holdsOnDisk(const DiskItem& folder, std::wstring path)
{
    for (; !path.empty(); path = getParentPath(path)) {
        if (folder.holds(DiskItem{path}))
            return true;
    }
    return false;
}

} // namespace
} // namespace win32

namespace {

bool holdsByText(const IURI& folder, const IURI& item)
{
    return folder.getScheme()->equalsIgnoreCase(item.getScheme()) && haveSameHost(folder, item) &&
           toFolderForm(item)->getPath()->startsWithIgnoreCase(toFolderForm(folder)->getPath());
}

} // namespace

bool isSameItem(const IURI& first, const IURI& second)
{
    const std::wstring firstPath = win32::locate(first);
    const std::wstring secondPath = win32::locate(second);
    if (firstPath.empty() || secondPath.empty())
        return holdsByText(first, second) && holdsByText(second, first);
    return win32::DiskItem{firstPath}.is(win32::DiskItem{secondPath});
}

bool holds(const IURI& folder, const IURI& item)
{
    const std::wstring folderPath = win32::locate(folder);
    const std::wstring itemPath = win32::locate(item);
    if (folderPath.empty() || itemPath.empty())
        return holdsByText(folder, item);
    return win32::holdsOnDisk(win32::DiskItem{folderPath}, itemPath);
}

} // namespace lumo
