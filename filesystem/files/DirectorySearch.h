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

} // namespace lumo::win32
