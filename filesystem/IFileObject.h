#pragma once

#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

enum class FileObjectType : int32_t {
    file = 0,
    folder = 1,
};

/// The bits of `IFileObject::getFlags`.
namespace fileFlags {
constexpr int32_t hidden = 1;
constexpr int32_t readOnly = 2;
} // namespace fileFlags

/// A file, a folder or an item of the shell. For one thread at a time.
///
/// Times count microseconds since 1900-01-01 UTC. A size or a time that the item lacks is -1.
class IFileObject : public virtual IBase {
public:
    virtual FileObjectType getType() const = 0;
    virtual bool isFile() const = 0;
    virtual bool isFolder() const = 0;
    /// True when it may have some.
    virtual bool hasSubFolders() const = 0;
    /// It is a folder on a disk, or holds one.
    virtual bool isFileSystemAncestor() const = 0;

    virtual String getName() const = 0;
    virtual int64_t getSize() const = 0;
    virtual int64_t getLastAccessTime() const = 0;
    virtual int64_t getLastWriteTime() const = 0;
    virtual int64_t getCreationTime() const = 0;
    /// Like `setFlags`, raises `CReadOnlyError` for an item that cannot be changed.
    virtual void setCreationTime(int64_t time) = 0;
    /// See `fileFlags`.
    virtual int32_t getFlags() const = 0;
    virtual void setFlags(int32_t flags) = 0;

    virtual P<IURI> getURI() const = 0;
    /// `open` asks for the icon of an expanded folder. Null when there is none.
    virtual P<IURI> getIconURI(bool open) const = 0;
    virtual String getTypeName() const = 0;
};

/// Walks the entries of a folder, and is itself the file object of the current one.
class IFileObjectCursor : public virtual IFileObject {
public:
    /// The first call steps to the first entry. False when none is left.
    virtual bool moveNext() = 0;
    /// A cursor over the current entry, which must be a folder.
    virtual P<IFileObjectCursor> openChildCursor() const = 0;
};

/// The second face of a cursor that simply ends when it cannot read on. Whoever needs every entry asks it why.
class IFallibleCursor : public virtual IBase {
public:
    /// True when the folder may hold entries that the cursor will not hand out.
    virtual bool hasFailed() const = 0;
};

} // namespace lumo
