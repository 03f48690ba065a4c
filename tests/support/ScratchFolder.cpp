/*
 * Makes a folder with a fresh name below the temporary path, and deletes it recursively when the
 * object goes. The methods between turn relative names into absolute paths below `root` and
 * create, write or read there. `root` is kept plain: the prefix for long paths is added where a
 * path is handed to Windows or to a stream, so callers get paths without it. Errors are thrown,
 * except in the destructor, which reports a test failure.
 */
#include "tests/support/ScratchFolder.h"

#include "filesystem/files/DirectorySearch.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace support {
namespace {

/// This form of a path may be longer than MAX_PATH.
std::wstring unlimited(const std::wstring& path)
{
    // Windows takes a prefixed path literally, so a forward slash or ".." in it is not resolved.
    return LR"(\\?\)" + path;
}

/// False if the folder was already there.
bool createFolder(const std::wstring& path)
{
    if (CreateDirectoryW(unlimited(path).c_str(), nullptr))
        return true;
    if (const DWORD error = GetLastError(); error != ERROR_ALREADY_EXISTS)
        throw std::filesystem::filesystem_error{"cannot create", path, {int(error), std::system_category()}};
    return false;
}

/// Unlike std::filesystem::remove_all, this copes with long paths and read-only files.
bool removeTree(const std::wstring& path, DWORD attributes)
{
    // A read-only file could not be deleted. `attributes` was read before this call and still
    // tells a folder from a file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileW(path.c_str());
    // A link or junction is removed by itself. Going into it would delete the contents of its
    // target.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return RemoveDirectoryW(path.c_str());

    lumo::win32::DirectorySearch search{path + L"\\*"};
    // Failures in here are not checked one by one: whatever remains makes the RemoveDirectoryW
    // below fail, and so the result is false up to the top folder.
    while (const WIN32_FIND_DATAW* entry = search.next())
        removeTree(path + L'\\' + entry->cFileName, entry->dwFileAttributes);
    return RemoveDirectoryW(path.c_str());
}

[[noreturn]] void throwFileError(const char* what, const std::wstring& path)
{
    throw std::filesystem::filesystem_error{what, path, {errno, std::generic_category()}};
}

} // namespace

ScratchFolder::ScratchFolder()
{
    // Shared by all objects in the process, and atomic so that threads draw different numbers.
    // Process 1234 tries scratch-1234-1 first, then scratch-1234-2 if that exists.
    static std::atomic<unsigned> serial;
    wchar_t temporary[MAX_PATH + 1];
    GetTempPathW(std::size(temporary), temporary);
    const std::wstring stem = temporary + (L"scratch-" + std::to_wstring(GetCurrentProcessId())) + L'-';

    // A run that crashed may have left its folders behind.
    do
        root = stem + std::to_wstring(++serial);
    while (!createFolder(root));
}

ScratchFolder::~ScratchFolder()
{
    const std::wstring folder = unlimited(root);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    // A destructor must not throw, so a leftover is reported to GoogleTest instead. A folder that
    // the test itself removed is no failure.
    if (attributes != INVALID_FILE_ATTRIBUTES && !removeTree(folder, attributes))
        ADD_FAILURE() << "cannot remove " << root << ": is a file in it still open?";
}

std::wstring ScratchFolder::path(std::wstring_view name) const
{
    return root + L'\\' + std::wstring{name};
}

std::wstring ScratchFolder::makeFolder(std::wstring_view name) const
{
    // Parents come first: "a\b\c" makes "a", then "a\b", then "a\b\c". Those that exist already
    // are accepted.
    if (const std::size_t separator = name.rfind(L'\\'); separator != name.npos)
        makeFolder(name.substr(0, separator));
    createFolder(path(name));
    return path(name);
}

std::wstring ScratchFolder::write(std::wstring_view name, std::string_view bytes) const
{
    if (const std::size_t separator = name.rfind(L'\\'); separator != name.npos)
        makeFolder(name.substr(0, separator));
    std::ofstream file{unlimited(path(name)).c_str(), std::ios::binary};
    // The flush brings out a write error here, while it can still be thrown. The stream's
    // destructor would swallow it.
    if (!(file << bytes << std::flush))
        throwFileError("cannot write", path(name));
    return path(name);
}

std::string ScratchFolder::read(std::wstring_view name) const
{
    std::ifstream file{unlimited(path(name)).c_str(), std::ios::binary};
    if (!file)
        throwFileError("cannot read", path(name));
    return {std::istreambuf_iterator<char>{file}, {}};
}

bool ScratchFolder::exists(std::wstring_view name) const
{
    return GetFileAttributesW(unlimited(path(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace support
