#pragma once

#include "foundation/text/String.h"

#include <string_view>
#include <vector>

namespace lumo {

/// The pieces between delimiters, empty ones included. A delimiter at the very end adds none.
std::vector<std::wstring_view> splitAt(std::wstring_view text, wchar_t delimiter);

/// The segments of a path, whether or not it begins or ends with "/".
std::vector<std::wstring_view> getPathSegments(std::wstring_view path);

/// Resolves "." and "..". A ".." that has no segment before it stays. The null string stays null.
String removeDotSegments(const String& path);

/// The relative path in place of the base path's last segment. Either may be null.
String mergePaths(const String& basePath, const String& relativePath);

} // namespace lumo
