#pragma once

#include "filesystem/icons/CIcon.h"
#include "foundation/text/String.h"

// An embedded icon is the Base64 text of its width and its number of rows, 32 bits each, and then its pixels from the
// top row down.

namespace lumo::win32 {

/// The text ends with a NUL, as that of every Base64 stream does.
String encodeEmbeddedIcon(const void* pixels, int32_t stride, int32_t rows);

/// Empty for a size that no icon can have. Raises `CEndOfStreamError` when the text holds less than it announces.
IconHandle decodeEmbeddedIcon(const String& text);

} // namespace lumo::win32
