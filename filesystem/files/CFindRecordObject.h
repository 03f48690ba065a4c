#pragma once

#include "filesystem/IFileObject.h"
#include "foundation/object/CObject.h"

#include <windows.h>

#include <array>
#include <optional>

namespace lumo::win32 {

/// A file object that answers from the record of a directory search, without going back to the disk.
class CFindRecordObject : public CObject, public virtual IFileObject {
public:
    FileObjectType getType() const override { return isFolder() ? FileObjectType::folder : FileObjectType::file; }
    bool isFile() const override { return !isFolder(); }
    bool isFolder() const override { return record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }
    bool hasSubFolders() const override { return isFolder(); }
    bool isFileSystemAncestor() const override { return isFolder(); }

    String getName() const override { return record.cFileName; }
    int64_t getSize() const override;
    int64_t getLastAccessTime() const override;
    int64_t getLastWriteTime() const override;
    int64_t getCreationTime() const override;
    void setCreationTime(int64_t time) override;
    int32_t getFlags() const override;
    void setFlags(int32_t flags) override;

    /// The shell is asked once for each of the two.
    P<IURI> getIconURI(bool open) const override;

protected:
    /// For when the record comes to describe another item.
    void forgetIcons() { icons = {}; }

    WIN32_FIND_DATAW record{};

private:
    /// Raises `CNoSuchObjectError` for a cursor that stands on no entry.
    P<IURI> requireURI() const;

    mutable std::array<std::optional<P<IURI>>, 2> icons; ///< Closed, then open.
};

} // namespace lumo::win32
