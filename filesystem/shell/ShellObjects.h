#pragma once

#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

// How the file system and its plain file objects reach the shell's objects, without the shell's headers.

namespace lumo {
class IFileObject;
class IFileObjectCursor;
} // namespace lumo

namespace lumo::win32 {

class CItemIDList;

/// The desktop, or the item, that a "shellid" URI names. Raises what `parseShellIdURI` and `CShellFolder` raise.
P<IFileObject> createShellFileObject(const IURI& uri);

/// A cursor over the shell items of a "file" or "shellid" folder; `CURITypeNotSupportedError` for another scheme.
P<IFileObjectCursor> createShellFolderCursor(const IURI& folder);

/// Raises `CError` for a path that the shell cannot parse, such as that of a missing file.
P<CItemIDList> pathToItemIDList(const String& path);

/// The list of a "file" or "shellid" URI. Raises what `pathToItemIDList` and `parseShellIdURI` raise.
P<CItemIDList> uriToItemIDList(const IURI& uri);

/// The small shell icon of the item that a "file" URI names. Null when there is none, and after any error.
P<IURI> getFileIconURI(const IURI& uri, bool open);

} // namespace lumo::win32
