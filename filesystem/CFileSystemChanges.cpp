/*
 * Copies, deletes and creates files and folders on disk. The public methods turn URIs into paths,
 * make the Windows call and sort its error code into success, an expected "no" such as a missing
 * item, or a CError with a localised text. Deletion goes either to the static remove functions,
 * which are final, or through shellDeleteUndoable to the recycle bin. Copies with a listener go
 * through copyWithProgress, whose callback carries the listener's answers and exceptions around
 * the Windows code between them.
 */
#include "filesystem/CFileSystem.h"

#include "filesystem/files/DirectorySearch.h"
#include "filesystem/files/DiskQueries.h"
#include "filesystem/transfer/Overlap.h"
#include "filesystem/transfer/Replacement.h"
#include "filesystem/transfer/Transfer.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/uri/DiskPath.h"

#include <exception>
#include <optional>
#include <vector>

namespace lumo::win32 {
namespace {

constexpr TransferFailure fileNotCopied{"lumo.CFileSystem.CopyFileFailed",
                                        L"Error copying file '%SRC%' to '%DEST%' (%MSG%)."};

/// A localised text about one item, in which "%MSG%" stands for the reason.
struct ItemFailure {
    const char* key;
    const wchar_t* defaultText;
    const wchar_t* itemMarker;

    [[noreturn]] void raise(const String& item, const String& reason) const
    {
        throw CError(localize(key, defaultText).replaceAll(itemMarker, item).replaceAll(L"%MSG%", reason));
    }
};

constexpr ItemFailure fileNotDeleted{"lumo.CFileSystem.DeleteFileFailed", L"Error deleting the file '%FILE%' (%MSG%).",
                                     L"%FILE%"};
constexpr ItemFailure itemNotRecycled{"lumo.CFileSystem.shellDeleteUndoable", fileNotDeleted.defaultText, L"%FILE%"};
constexpr ItemFailure folderNotDeleted{"lumo.CFileSystem.DeleteFolderFailed",
                                       L"Error deleting the folder '%FOLDER%' (%MSG%).", L"%FOLDER%"};
constexpr ItemFailure folderNotCreated{"lumo.CFileSystem.CreateFolderFailed",
                                       L"Error creating the folder '%DIR%' (%MSG%).", L"%DIR%"};

// Takes the result of a Windows call directly as its argument, so that no other call can change
// the thread's last error before it is read.
DWORD errorOf(BOOL success)
{
    return success ? ERROR_SUCCESS : GetLastError();
}

bool meansMissing(DWORD error)
{
    // Windows gives the second code when a folder on the way to the item is missing.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Sorts a removal into three outcomes: true when it succeeded, false when there was nothing to
// remove, and an exception for the rest, such as ERROR_ACCESS_DENIED.
bool reportRemoval(DWORD error, const ItemFailure& failure, const std::wstring& path)
{
    if (error != ERROR_SUCCESS && !meansMissing(error))
        failure.raise(path.c_str(), getWin32ErrorText(error));
    return error == ERROR_SUCCESS;
}

template <class Remove>
bool deleteItem(const CFileSystem& fileSystem, const IURI& uri, bool undoable, Remove remove)
{
    // An empty path means that the URI names nothing on disk, which counts as a missing item.
    const std::wstring path = getDiskPath(uri);
    return !path.empty() && (undoable ? fileSystem.shellDeleteUndoable(uri) : remove(path));
}

/// The shell takes a list of names, which ends with an empty one.
template <class Request, class Unit, class Operation>
int sendToRecycleBin(std::basic_string_view<Unit> path, Operation operation)
{
    // The added null ends the name, and the string's own terminator then serves as the empty name:
    // "a" is passed as 'a', 0, 0.
    const auto list = std::basic_string<Unit>{path} + Unit{};
    Request request{};
    request.wFunc = FO_DELETE;
    request.pFrom = list.c_str();
    // FOF_ALLOWUNDO is what sends the item to the recycle bin; the other flags keep the shell from
    // showing progress, questions or errors.
    request.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
    return operation(&request);
}

struct CopyInProgress {
    const P<ICopyProgressListener> listener;
    std::exception_ptr failure; ///< What the listener threw: no exception may cross Windows' frames.
};

DWORD CALLBACK copyProgressRoutine(LARGE_INTEGER total, LARGE_INTEGER copied, LARGE_INTEGER, LARGE_INTEGER, DWORD,
                                   DWORD, HANDLE, HANDLE, void* data) noexcept
{
    auto& copy = *static_cast<CopyInProgress*>(data);
    try {
        // A listener that answers false makes CopyFileExW fail with ERROR_REQUEST_ABORTED, which
        // copyFile takes for a normal end.
        return copy.listener->onCopyProgress(copied.QuadPart, total.QuadPart) ? PROGRESS_CONTINUE : PROGRESS_CANCEL;
    } catch (...) {
        copy.failure = std::current_exception();
        return PROGRESS_CANCEL;
    }
}

} // namespace

void CFileSystem::copyFile(const IURI& source, const IURI& destination, bool overwrite, ICopyProgressListener* listener)
{
    requireFileForms(source, destination);
    if (isVirtual(source) || isVirtual(destination))
        throw CMethodNotImplementedError(L"CFileSystem::copyFile"_s);
    const std::wstring from = getDiskPath(source);
    const std::wstring to = getDiskPath(destination);
    // Such as a device's name, by which Windows would copy from or to the device and answer success.
    if (from.empty() || to.empty())
        fileNotCopied.raise(source, destination,
                            getWin32ErrorText(from.empty() ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED));

    // Windows deletes the destination of a copy that breaks off. It refuses a copy onto the source itself.
    std::optional<Replacement> replacement;
    if (overwrite && !isSameItem(source, destination))
        replacement.emplace(destination, Replacement::Purpose::copyFile);

    // CopyFileW's last parameter means "fail if it exists", hence the negation.
    const DWORD error = listener ? copyWithProgress(from, to, overwrite, *listener)
                                 : errorOf(CopyFileW(from.c_str(), to.c_str(), !overwrite));
    // A cancelled copy is no error. It returns before commit(), as the failing paths also leave
    // without it; only a complete copy reaches that call.
    if (listener && error == ERROR_REQUEST_ABORTED)
        return;
    if (error != ERROR_SUCCESS)
        fileNotCopied.raise(source, destination, getWin32ErrorText(error));
    if (replacement)
        replacement->commit();
}

DWORD CFileSystem::copyWithProgress(const std::wstring& from, const std::wstring& to, bool overwrite,
                                    ICopyProgressListener& listener)
{
    // May live on the stack, because CopyFileExW returns only when the copy is over and the
    // callback runs within that call.
    CopyInProgress copy{&listener, nullptr};
    const DWORD flags = COPY_FILE_ALLOW_DECRYPTED_DESTINATION | (overwrite ? 0 : COPY_FILE_FAIL_IF_EXISTS);
    const DWORD error =
        errorOf(functions.copyFileEx(from.c_str(), to.c_str(), copyProgressRoutine, &copy, &cancelCopies, flags));
    // Must come before the error code is used. A listener that threw also cancelled the copy, so
    // the code would be ERROR_REQUEST_ABORTED, and copyFile would return quietly and lose the
    // exception.
    if (copy.failure)
        std::rethrow_exception(copy.failure);
    return error;
}

bool CFileSystem::deleteFile(const IURI& uri, bool undoable)
{
    return deleteItem(*this, uri, undoable, removeFile);
}

bool CFileSystem::deleteEmptyFolder(const IURI& uri, bool undoable)
{
    return deleteItem(*this, uri, undoable, removeFolder);
}

bool CFileSystem::deleteFolder(const IURI& uri, bool undoable)
{
    // A lambda, because a pointer to removeTree would not carry its default argument, and
    // deleteItem calls `remove` with the path alone.
    return deleteItem(*this, uri, undoable, [](const std::wstring& path) { return removeTree(path); });
}

bool CFileSystem::removeFile(const std::wstring& path)
{
    // DeleteFileW refuses a read-only file, so the attribute has to go first.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool isReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (isReadOnly)
        SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    const DWORD error = errorOf(DeleteFileW(path.c_str()));
    // The file is still there, so it gets its old attributes back. The error was stored before
    // this call, which may change the thread's last error.
    if (isReadOnly && error != ERROR_SUCCESS)
        SetFileAttributesW(path.c_str(), attributes);
    return reportRemoval(error, fileNotDeleted, path);
}

bool CFileSystem::removeFolder(const std::wstring& path)
{
    // RemoveDirectoryW takes only an empty folder; one with contents ends in the exception.
    return reportRemoval(errorOf(RemoveDirectoryW(path.c_str())), folderNotDeleted, path);
}

bool CFileSystem::removeTree(const std::wstring& path, decltype(GetFileAttributesW)* getAttributes)
{
    // A list in place of recursion: a tree may be deeper than the stack. Each folder stands before those in it.
    std::vector folders{getFullPath(path)};
    if (folders.front().empty())
        return false;

    for (size_t index = 0; index < folders.size(); ++index) {
        // A copy and not a reference: the push_back below may move the vector's elements while the
        // name is still in use.
        const std::wstring folder = folders[index];
        const DWORD attributes = getAttributes(folder.c_str());
        // Skipped here but kept in the list, so the second loop still removes a junction itself. A
        // folder whose attributes cannot be read is left to removeFolder too, which reports it as
        // missing or as a failure.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        DirectorySearch search{getEntryPath(folder, L"*")};
        while (const WIN32_FIND_DATAW* entry = search.next()) {
            if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                folders.push_back(getEntryPath(folder, entry->cFileName));
            else
                removeFile(getEntryPath(folder, entry->cFileName));
        }
    }
    // From the back, so that each folder is empty when its turn comes: A, A\B, A\B\C are removed
    // as A\B\C, A\B, A. The first folder is kept for the last call, whose result is the answer for
    // the whole tree. An item that cannot be removed throws and leaves the remaining ones in
    // place.
    for (; folders.size() > 1; folders.pop_back())
        removeFolder(folders.back());
    return removeFolder(folders.front());
}

bool CFileSystem::shellDeleteUndoable(const IURI& uri) const
{
    // Given a relative path the shell deletes for good.
    const std::wstring path = getFullPath(getDiskPath(uri));
    const auto isMissing = [&] {
        return meansMissing(errorOf(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES));
    };
    // Under Wine the shell answers success for a long form that names nothing.
    if (path.empty() || isMissing())
        return false;
    const int result = recycle(path);
    if (result == 0)
        return true;
    // Asked again after the failure: the item may have disappeared since the first check, and then
    // the answer is the same as for one that was never there.
    if (isMissing())
        return false;
    // The shell has result codes of its own, which are not all Win32 errors, so the number itself
    // goes into the text.
    itemNotRecycled.raise(getDiskPath(uri).c_str(), formatString(L"shell error %d"_s, result));
}

int CFileSystem::recycle(const std::wstring& fullPath) const
{
    if (isWindowsNT())
        return sendToRecycleBin<SHFILEOPSTRUCTW, wchar_t>(fullPath, functions.shellFileOperation);

    // A name that the code page cannot hold would arrive as another name.
    const EncodedText<char, toCPString> narrow{fullPath.c_str()};
    // Converts the name to the code page and back; if the two differ, a character was lost and the
    // shell would be given a different name.
    if (String{narrow.c_str()} != fullPath.c_str())
        return ERROR_INVALID_NAME;
    return sendToRecycleBin<SHFILEOPSTRUCTA>(narrow.view(), SHFileOperationA);
}

bool CFileSystem::createFolder(const IURI& uri, bool errorIfExists)
{
    // Does not return, since raise() always throws; the checks below rely on that.
    const auto fail = [&](DWORD error) { folderNotCreated.raise(uri.toString(), getWin32ErrorText(error)); };

    const std::wstring diskPath = getDiskPath(uri);
    // A bare name is refused before getFullPath could complete it from the current folder.
    if (diskPath.find(L'\\') == diskPath.npos)
        fail(ERROR_INVALID_NAME);
    const std::wstring path = getFullPath(diskPath);
    if (path.empty())
        fail(ERROR_INVALID_NAME);
    if (isDriveRoot(path)) {
        if (errorIfExists && !isDiskFolder(uri))
            fail(ERROR_ALREADY_EXISTS);
        return true;
    }

    // Each parent by the path that reaches it, from the root down. A parent that cannot be made shows in the last call.
    std::vector<std::wstring> parents;
    // Collects from the inside out, for C:\a\b\c first C:\a\b and then C:\a, so the loop below
    // runs backwards to create C:\a first.
    for (std::wstring parent = getParentPath(path); !parent.empty(); parent = getParentPath(parent))
        parents.push_back(parent);
    for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent)
        CreateDirectoryW(parent->c_str(), nullptr);
    const DWORD error = errorOf(CreateDirectoryW(path.c_str(), nullptr));
    // An existing item is an error only if the caller asked for that; otherwise the method returns
    // false, which tells that nothing new was made.
    if (error != ERROR_SUCCESS && (errorIfExists || error != ERROR_ALREADY_EXISTS))
        fail(error);
    return error == ERROR_SUCCESS;
}

} // namespace lumo::win32
