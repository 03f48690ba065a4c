#pragma once

#include "filesystem/IFileObject.h"
#include "filesystem/shell/CItemIDList.h"
#include "foundation/text/String.h"

namespace lumo::win32 {

/// The shell's root item, "shellid:/". It has neither size nor times, and cannot be changed.
class CDesktopFileObject final : public CObject, public virtual IFileObject {
public:
    /// Raises `CError` when the shell cannot describe its root.
    CDesktopFileObject();

    FileObjectType getType() const override { return FileObjectType::folder; }
    bool isFile() const override { return false; }
    bool isFolder() const override { return true; }
    bool hasSubFolders() const override { return subFolders; }
    bool isFileSystemAncestor() const override { return fileSystemAncestor; }
    String getName() const override { return name; }

    int64_t getSize() const override { return -1; }
    int64_t getLastAccessTime() const override { return -1; }
    int64_t getLastWriteTime() const override { return -1; }
    int64_t getCreationTime() const override { return -1; }
    void setCreationTime(int64_t) override { refuseChange(); }

    int32_t getFlags() const override { return 0; }
    void setFlags(int32_t) override { refuseChange(); }

    P<IURI> getURI() const override { return uri; }
    P<IURI> getIconURI(bool open) const override;
    String getTypeName() const override { return nullString; }

private:
    [[noreturn]] static void refuseChange();

    const P<CItemIDList> itemIDList;
    String name;
    P<IURI> uri;
    bool subFolders = false;
    bool fileSystemAncestor = false;
};

} // namespace lumo::win32
