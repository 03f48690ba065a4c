#pragma once

#include "filesystem/shell/CShellFileObject.h"

namespace lumo::win32 {

/// Steps through a shell folder's items, hidden ones included, and passes over those that the shell cannot describe.
/// A folder that cannot be enumerated has none. Past the last item the cursor goes on describing it.
class CShellFolderCursor final : public CShellFileObject, public virtual IFileObjectCursor {
public:
    /// Takes a "file" or "shellid" URI, and raises `CURITypeNotSupportedError` for any other.
    explicit CShellFolderCursor(const IURI& folderURI);
    explicit CShellFolderCursor(P<CShellFolder> folder);

    bool moveNext() override;

    /// Raises `CError` when the item is no folder.
    P<IFileObjectCursor> openChildCursor() const override;

private:
    ComPointer<IEnumIDList> enumerator;
};

} // namespace lumo::win32
