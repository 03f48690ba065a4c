#include "filesystem/files/DirectorySearch.h"

#include "foundation/text/StringConversion.h"

#include <utility>

namespace lumo::win32 {
namespace {

bool isNamed(const WIN32_FIND_DATAW& entry, std::wstring_view name)
{
    const String wanted = makeWCharString(name);
    return wanted->equalsIgnoreCase(entry.cFileName) || wanted->equalsIgnoreCase(entry.cAlternateFileName);
}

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

bool findEntry(const std::wstring& path, WIN32_FIND_DATAW& entry)
{
    // A drive's "C:" is no part of the name in "C:a".
    const std::wstring_view name = std::wstring_view{path}.substr(path.find_last_of(L"\\/:") + 1);
    bool isFound = false;
    {
        const FindHandle search{FindFirstFileW(path.c_str(), &entry)};
        if (!search)
            return false;
        while (!(isFound = isNamed(entry, name)) && FindNextFileW(search.get(), &entry)) {
        }
    }
    if (!isFound)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return isFound;
}

} // namespace lumo::win32
