#pragma once

#include "filesystem/shell/CItemIDList.h"
#include "foundation/io/IURI.h"

// A "shellid" URI writes each item of a list as one path segment, its data in hexadecimal: "shellid:/1f50/2f433a5c".
// The root is "shellid:/".

namespace lumo::win32 {

constexpr const wchar_t* shellIdScheme = L"shellid";

P<IURI> createShellIdURI(const CItemIDList& list, bool trailingSlash);

/// The root gives the null list. Raises `CURITypeNotSupportedError` for another scheme, `CParseError` for what is not
/// hexadecimal, and `CURIFormatError` for a path that does not begin with "/" or a segment that no item can hold.
P<CItemIDList> parseShellIdURI(const IURI& uri);

} // namespace lumo::win32
