#include "filesystem/transfer/Replacement.h"

#include "filesystem/CFileSystem.h"
#include "filesystem/files/DirectorySearch.h"
#include "foundation/random/CMersenneTwisterRandomNumberGenerator.h"
#include "foundation/text/format/CStringFormat.h"
#include "io/uri/DiskPath.h"

#include <utility>

namespace lumo {
namespace {

/// The full path with the last name as its folder has it, so that an item that was named in another case, or by its
/// short name, gets its own name back.
std::wstring getOwnPath(const IURI& uri)
{
    const std::wstring path = win32::getFullPath(win32::getDiskPath(uri));
    const std::wstring parent = win32::getParentPath(path);
    WIN32_FIND_DATAW entry;
    const bool isListed = !parent.empty() && win32::findEntry(path, entry);
    return isListed ? win32::getEntryPath(parent, entry.cFileName) : path;
}

} // namespace

Replacement::Replacement(const IURI& destination, Purpose purpose) : purpose(purpose), path(getOwnPath(destination))
{
    if (!isReplaceable())
        return;
    const std::wstring parent = win32::getParentPath(path);
    const String name = formatString(L"%08X.old"_s, getRandomNumberGenerator()->next());
    std::wstring sibling = win32::getEntryPath(parent, WideText(name).view());
    if (!parent.empty() && MoveFileW(path.c_str(), sibling.c_str()))
        aside = std::move(sibling);
}

Replacement::~Replacement()
{
    if (aside.empty())
        return;
    if (purpose == Purpose::copyFile || purpose == Purpose::copyFolder)
        tryToRemove(path);
    MoveFileW(aside.c_str(), path.c_str());
}

void Replacement::commit()
{
    if (!aside.empty())
        tryToRemove(std::exchange(aside, {}));
}

bool Replacement::isReplaceable() const
{
    // Windows refuses to copy over a read-only or hidden file, and through a link it writes to the link's target.
    constexpr DWORD leftToTheCopy = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_REPARSE_POINT;

    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == isForFolder() &&
           !(purpose == Purpose::copyFile && (attributes & leftToTheCopy));
}

void Replacement::tryToRemove(const std::wstring& item) const noexcept
{
    try {
        if (isForFolder())
            win32::CFileSystem::removeTree(item);
        else
            win32::CFileSystem::removeFile(item);
    } catch (const std::exception&) {
    }
}

} // namespace lumo
