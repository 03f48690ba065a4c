#pragma once

#include "filesystem/shell/CItemIDList.h"
#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

namespace lumo::win32 {

/// Raises `CError` for an item that has no path.
String itemIDListToPath(const CItemIDList& list, bool addSeparator);
P<IURI> itemIDListToURI(const CItemIDList& list, bool addSeparator);

/// A "file" URI itself, or the "file" URI of a "shellid" URI's item; the shell's root is the desktop folder.
/// Raises `CError` for an item that has no path, and `CURITypeNotSupportedError` for any other scheme.
PC<IURI> makeFileURI(const IURI& uri);

/// With its final "/", also for a folder that has a path. Null when the shell does not know the folder.
P<IURI> getSpecialFolderShellIdURI(int32_t csidl);

} // namespace lumo::win32
