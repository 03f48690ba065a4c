#pragma once

#include "foundation/io/IURI.h"
#include "io/stores/IValueStore.h"
#include "io/streams/IStreamFactory.h"

#include <optional>
#include <string_view>
#include <vector>

// What the implementations of `IValueStore` share.

namespace lumo {

/// The end of every getter: the stored value or the default, and the caller's flag set to tell which.
template <class T>
T storedOrDefault(const std::optional<T>& stored, const T& defaultValue, bool* found)
{
    if (found)
        *found = stored.has_value();
    return stored.value_or(defaultValue);
}

P<IConstEnum> enumNames(const std::vector<String>& names);

/// The sub-store that a copy goes into, created if need be. Raises `CError` when the target cannot have one.
P<IValueStore> requireSubStore(IValueStore& target, const String& name, OpenMode mode);

/// Replaces the file, or creates it, with all the bytes or none: they go to a new file beside it, flushed to the disk
/// and given the file's hidden and system marks, which then takes the file's place in one rename. Its other marks,
/// its creation time and its security are the new file's own. A link at the file's name is replaced, and its target
/// left as it was. On failure the file stays as it was, the new one is deleted, and the error names the file: a
/// read-only file, or a folder at its name, raises `CFileAccessDeniedError` before anything is written. The new file's
/// stream comes from `files`.
void replaceFile(const IURI& uri, std::string_view bytes, IStreamFactory& files);

} // namespace lumo
