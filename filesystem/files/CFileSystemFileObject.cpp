/*
 * Builds a file object from a URI by filling the inherited record once: a drive's root gets a
 * made-up record, any other item the one that a directory search finds. Afterwards the base class
 * answers from this record, and the type name is looked up by the URI's extension.
 */
#include "filesystem/files/CFileSystemFileObject.h"

#include "filesystem/files/DirectorySearch.h"
#include "filesystem/types/IFileTypesManager.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/errors/Win32Error.h"
#include "io/uri/DiskPath.h"

namespace lumo::win32 {
namespace {

/// "Music (D:)", or "D:" for a volume without a label.
std::wstring getDisplayName(const std::wstring& drive)
{
    // Stays empty when the call fails, for instance with no medium in the drive, so the bare "D:"
    // is the answer then.
    wchar_t label[MAX_PATH + 1] = {};
    GetVolumeInformationW((drive + L'\\').c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0);
    return label[0] ? label + (L" (" + drive + L')') : drive;
}

/// A root is no folder's entry, so no search finds it.
WIN32_FIND_DATAW describeDriveRoot(const std::wstring& root, const IURI& uri)
{
    WIN32_FIND_DATAW record{};
    record.dwFileAttributes = GetFileAttributesW(root.c_str());
    if (record.dwFileAttributes == INVALID_FILE_ATTRIBUTES)
        throwLastWin32Error(nullptr, &uri);

    const std::wstring drive = root.substr(0, 2);
    // copy() writes no terminator, but the record was zeroed and its last character is never
    // written, so the name still ends with a NUL.
    getDisplayName(drive).copy(record.cFileName, MAX_PATH - 1);
    record.nFileSizeHigh = record.nFileSizeLow = MAXDWORD; // The size -1.

    const KernelHandle device{CreateFileW((LR"(\\.\)" + drive).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr)};
    // The times are optional: when the volume does not open, they stay zero and the root is
    // described all the same.
    if (device)
        GetFileTime(device.get(), &record.ftCreationTime, &record.ftLastAccessTime, &record.ftLastWriteTime);
    return record;
}

} // namespace

CFileSystemFileObject::CFileSystemFileObject(const IURI& uri) : uri(uri.clone())
{
    // A search needs the item's own name at the end, so "C:\Music\" becomes "C:\Music", while
    // "C:\" stays as it is for the root test below.
    const std::wstring path = withoutFinalSeparator(getDiskPath(uri));
    if (path.empty())
        throw CFileNotFoundError(uri);

    if (isDriveRoot(path))
        record = describeDriveRoot(path, uri);
    else if (!findEntry(path, record))
        throwLastWin32Error(nullptr, &uri);
}

String CFileSystemFileObject::getTypeName() const
{
    const P<IFileType> type = getFileTypesManager()->getFileTypeForExtension(uri->getExtension());
    return type ? type->getName() : nullString;
}

} // namespace lumo::win32
