#pragma once

#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

namespace lumo {

/// A copy whose path ends with "/". An empty path stays empty: it names no root.
P<IURI> toFolderForm(const IURI& folder);

/// The entry of that name in the folder, whether or not the folder's URI ends with "/". The name is decoded text, so
/// "%", "#" and "?" in it mean themselves; a folder's name ends with "/".
P<IURI> createEntryURI(const IURI& folder, const String& name);

/// The decoded path without the "/" that it may begin with.
String getRootlessPath(const IURI& uri);

/// True for the empty name and for those of dots and blanks alone. Windows reads them as the folder or its parent.
bool isDotName(const String& name);

} // namespace lumo
