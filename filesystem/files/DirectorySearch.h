#pragma once

#include "foundation/win32/UniqueHandle.h"

#include <string>

namespace lumo::win32 {

using FindHandle = UniqueHandle<HANDLE, FindClose>;

/// The entries that match a path with a pattern at its end, without "." and "..". Raises nothing.
class DirectorySearch {
public:
    /// The empty text gives a search that has failed.
    explicit DirectorySearch(const std::wstring& pattern);

    /// Null when none is left. The record is good until the next call.
    const WIN32_FIND_DATAW* next();

    /// True once it has ended for another reason than having seen every match.
    bool hasFailed() const { return failed; }

private:
    void finish();

    WIN32_FIND_DATAW record{};
    FindHandle handle;
    bool isAtFirst = true;
    bool failed = false;
};

/// The entry of the one item that the path names, by its name or its short name. A search takes the last name for a
/// pattern, in which a final dot also matches a name without one: "a." would find "a". False, with the system's error
/// as the last error, when there is none.
bool findEntry(const std::wstring& path, WIN32_FIND_DATAW& entry);

} // namespace lumo::win32
