#include "filesystem/files/DirectorySearch.h"

#include <utility>

namespace lumo::win32 {
namespace {

bool isDotEntry(const WIN32_FIND_DATAW& entry)
{
    const std::wstring_view name = entry.cFileName;
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (name == L"." || name == L"..");
}

} // namespace

DirectorySearch::DirectorySearch(const std::wstring& pattern) : failed(pattern.empty())
{
    if (failed)
        return;
    handle = FindHandle{FindFirstFileW(pattern.c_str(), &record)};
    if (!handle)
        finish();
}

const WIN32_FIND_DATAW* DirectorySearch::next()
{
    while (handle) {
        if (!std::exchange(isAtFirst, false) && !FindNextFileW(handle.get(), &record))
            finish();
        else if (!isDotEntry(record))
            return &record;
    }
    return nullptr;
}

void DirectorySearch::finish()
{
    const DWORD error = GetLastError();
    failed = error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND;
    handle.reset();
}

} // namespace lumo::win32
