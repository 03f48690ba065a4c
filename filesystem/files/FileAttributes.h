#pragma once

#include "foundation/io/IURI.h"

#include <cstdint>

// Changes to the item of a "file" URI. They raise the system's error; `CFileNotFoundError` when there is no such item.

namespace lumo::win32 {

/// Takes the bits of `fileFlags`, leaves all other attributes alone, and answers the new attribute word.
uint32_t setFileFlags(const IURI& uri, int32_t flags);

/// In microseconds since 1900. Windows denies it for a folder.
void setFileCreationTime(const IURI& uri, int64_t time);

} // namespace lumo::win32
