#pragma once

#include "filesystem/files/CFindRecordObject.h"

namespace lumo::win32 {

/// A file, a folder or a drive's root, as it was when this object was made.
class CFileSystemFileObject final : public CFindRecordObject {
public:
    /// Of a "file" URI. Raises `CFileNotFoundError` when there is no such item.
    explicit CFileSystemFileObject(const IURI& uri);

    P<IURI> getURI() const override { return uri; }
    String getTypeName() const override;

private:
    const P<IURI> uri;
};

} // namespace lumo::win32
