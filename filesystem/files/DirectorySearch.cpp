/*
 * Lists the entries that match a pattern and looks up single items with the Windows find
 * functions. The constructor already fetches the first entry; next() hands it out before it
 * fetches more, and finish() closes the handle as soon as a call fails, noting whether that was
 * the plain end or an error. findEntry() runs a search of its own and accepts an entry only by its
 * name.
 */
#include "filesystem/files/DirectorySearch.h"

#include "foundation/text/StringConversion.h"

#include <algorithm>
#include <utility>

namespace lumo::win32 {
namespace {

bool isNamed(const WIN32_FIND_DATAW& entry, std::wstring_view name)
{
    const String wanted = makeWCharString(name);
    return wanted->equalsIgnoreCase(entry.cFileName) || wanted->equalsIgnoreCase(entry.cAlternateFileName);
}

/// After the last separator, or after the drive's "C:" in "C:a". Any other colon is part of the name, as it may be in a
/// name that Wine lists from a Unix folder, such as "10:30.ogg".
size_t getNameStart(std::wstring_view path)
{
    const size_t separator = path.find_last_of(L"\\/");
    const size_t start = separator == path.npos ? 0 : separator + 1;
    const bool isDriveRelative = path.size() > 1 && path[1] == L':';
    // "C:a" has no separator, so 2 wins over 0; in "C:\a" the name starts at 3.
    return isDriveRelative ? std::max<size_t>(start, 2) : start;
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
    // Loops to pass over "." and "..". Once the handle is gone, each further call answers null at
    // once.
    while (handle) {
        // The exchange gives true on the first pass only, so the record from FindFirstFileW is
        // looked at before FindNextFileW overwrites it.
        if (!std::exchange(isAtFirst, false) && !FindNextFileW(handle.get(), &record))
            finish();
        else if (!isDotEntry(record))
            return &record;
    }
    return nullptr;
}

void DirectorySearch::finish()
{
    // Must be read before the handle is closed, since closing may change the last error.
    const DWORD error = GetLastError();
    failed = error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND;
    handle.reset();
}

bool findEntry(const std::wstring& path, WIN32_FIND_DATAW& entry)
{
    const std::wstring_view name = std::wstring_view{path}.substr(getNameStart(path));
    bool isFound = false;
    {
        const FindHandle search{FindFirstFileW(path.c_str(), &entry)};
        if (!search)
            return false;
        while (!(isFound = isNamed(entry, name)) && FindNextFileW(search.get(), &entry)) {
        }
    }
    // Set after the block above has closed its search, so that closing cannot overwrite the code.
    if (!isFound)
        SetLastError(ERROR_FILE_NOT_FOUND);
    return isFound;
}

} // namespace lumo::win32
