#include "filesystem/shell/CShellFileObject.h"

#include "filesystem/files/CFileSystemFileObject.h"
#include "filesystem/files/FileAttributes.h"
#include "filesystem/shell/ShellIdURI.h"
#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/Errors.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {

CShellFileObject::CShellFileObject(P<CShellFolder> folder, const CItemIDList& item)
{
    if (folder)
        init(std::move(folder), item);
}

bool CShellFileObject::init(P<CShellFolder> newFolder, const CItemIDList& newItem)
{
    constexpr SFGAOF wanted =
        SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_BROWSABLE | SFGAO_HIDDEN | SFGAO_READONLY;

    folder = std::move(newFolder);
    const SFGAOF attributes = folder->getAttributesOf(newItem, wanted);
    // A folder that is merely browsable, such as an archive, is a file.
    kind =
        (attributes & (SFGAO_FOLDER | SFGAO_BROWSABLE)) == SFGAO_FOLDER ? FileObjectType::folder : FileObjectType::file;
    fileSystemAncestor = isFolder() && (attributes & SFGAO_FILESYSANCESTOR);
    flags =
        (attributes & SFGAO_HIDDEN ? fileFlags::hidden : 0) | (attributes & SFGAO_READONLY ? fileFlags::readOnly : 0);
    name = folder->getDisplayNameOf(newItem, SHGDN_INFOLDER);

    const String path =
        attributes & SFGAO_FILESYSTEM ? folder->getDisplayNameOf(newItem, SHGDN_FORPARSING) : nullString;
    item.assign(newItem);
    isOnDisk = !path.isNull();
    uri = isOnDisk ? pathToURI(isFolder() ? withFinalSeparator(path) : path)
                   : createShellIdURI(folder->getAbsoluteList(item), isFolder());

    times.reset();
    for (auto& icon : iconURIs)
        icon.reset();
    return attributes != 0;
}

const CShellFileObject::Times& CShellFileObject::loadTimes() const
{
    if (times)
        return *times;
    try {
        if (isOnDisk) {
            const CFileSystemFileObject file{*uri};
            return times.emplace(file.getSize(), file.getLastAccessTime(), file.getLastWriteTime(),
                                 file.getCreationTime());
        }
    } catch (const std::exception&) {
        // The file has gone, or its drive has.
    }
    return times.emplace(-1, -1, -1, -1);
}

const IURI& CShellFileObject::getChangeableURI() const
{
    if (!isOnDisk)
        throw CReadOnlyError(uri ? uri->toString() : String{});
    return *uri;
}

void CShellFileObject::setCreationTime(int64_t time)
{
    setFileCreationTime(getChangeableURI(), time);
    if (times)
        times->creationTime = time;
}

void CShellFileObject::setFlags(int32_t newFlags)
{
    setFileFlags(getChangeableURI(), newFlags);
    flags = newFlags;
}

P<IURI> CShellFileObject::getIconURI(bool open) const
{
    std::optional<P<IURI>>& icon = iconURIs[open];
    if (!icon)
        icon = uri ? folder->getIconURI(item, open) : nullptr;
    return *icon;
}

String CShellFileObject::getTypeName() const
{
    return uri ? folder->getTypeName(item) : nullString;
}

} // namespace lumo::win32
