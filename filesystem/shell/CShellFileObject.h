#pragma once

#include "filesystem/IFileObject.h"
#include "filesystem/shell/CShellFolder.h"

#include <optional>

namespace lumo::win32 {

/// One item of a shell folder. An item on disk goes by its "file" URI; any other goes by its "shellid" URI, has neither
/// size nor times, and cannot be changed. Belongs to the thread of its folder.
class CShellFileObject : public CObject, public virtual IFileObject {
public:
    /// Without a folder it stands for no item.
    CShellFileObject(P<CShellFolder> folder, const CItemIDList& item);

    /// Makes this the object of another item. False when the shell gives that item no attribute at all.
    bool init(P<CShellFolder> folder, const CItemIDList& item);

    FileObjectType getType() const override { return kind; }
    bool isFile() const override { return kind == FileObjectType::file; }
    bool isFolder() const override { return kind == FileObjectType::folder; }
    /// True for every folder: to find out could mean waking a drive or a server.
    bool hasSubFolders() const override { return isFolder(); }
    bool isFileSystemAncestor() const override { return fileSystemAncestor; }
    String getName() const override { return name; }

    int64_t getSize() const override { return loadTimes().size; }
    int64_t getLastAccessTime() const override { return loadTimes().lastAccessTime; }
    int64_t getLastWriteTime() const override { return loadTimes().lastWriteTime; }
    int64_t getCreationTime() const override { return loadTimes().creationTime; }
    void setCreationTime(int64_t time) override;

    int32_t getFlags() const override { return flags; }
    void setFlags(int32_t flags) override;

    P<IURI> getURI() const override { return uri; }
    P<IURI> getIconURI(bool open) const override;
    String getTypeName() const override;

protected:
    P<CShellFolder> folder;

private:
    struct Times {
        int64_t size;
        int64_t lastAccessTime;
        int64_t lastWriteTime;
        int64_t creationTime;
    };

    static constexpr FileObjectType noKind{-1};

    const Times& loadTimes() const;
    const IURI& getChangeableURI() const;

    CItemIDList item;
    FileObjectType kind = noKind;
    bool fileSystemAncestor = false;
    int32_t flags = 0;
    String name;
    P<IURI> uri; ///< Null while there is no item.
    bool isOnDisk = false;

    // Fetched when first asked for

    mutable std::optional<Times> times;
    mutable std::optional<P<IURI>> iconURIs[2]; ///< Closed and open.
};

} // namespace lumo::win32
