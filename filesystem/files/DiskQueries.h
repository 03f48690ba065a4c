#pragma once

#include "foundation/io/IURI.h"

#include <cstdint>

// Questions about the item of a "file" URI, put straight to Windows.

namespace lumo::win32 {

/// Whether or not the URI ends with "/".
bool isDiskFolder(const IURI& uri);

/// Read from the folder's entry, so the file need not be readable. Raises `CFileNotFoundError` when there is none.
int64_t getDiskFileSize(const IURI& uri);

} // namespace lumo::win32
