#pragma once

#include "filesystem/files/CFindRecordObject.h"
#include "filesystem/files/DirectorySearch.h"

namespace lumo::win32 {

/// The entries of a folder on a disk, in the order in which Windows lists them.
class CFileSystemFolderCursor final : public CFindRecordObject,
                                      public virtual IFileObjectCursor,
                                      public virtual IFallibleCursor {
public:
    /// The pattern is one of `FindFirstFileW`; an empty one matches all. A folder that cannot be read has no entries.
    CFileSystemFolderCursor(const IURI& folder, const String& pattern);

    /// Null before the first entry and after the last.
    P<IURI> getURI() const override;
    String getTypeName() const override { return nullString; }

    bool moveNext() override;
    P<IFileObjectCursor> openChildCursor() const override;

    bool hasFailed() const override { return search.hasFailed(); }

private:
    const P<IURI> folder;
    DirectorySearch search;
};

} // namespace lumo::win32
