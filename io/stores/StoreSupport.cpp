#include "io/stores/StoreSupport.h"

#include "foundation/containers/IArray.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/uri/CURI.h"
#include "io/uri/DiskPath.h"

#include <windows.h>

#include <string>

namespace lumo {
namespace {

String describeSaveError(const String& reason)
{
    return localize("lumo.ValueStore.SaveFailed"_s, L"Error saving the file '%URI%' (%MSG%)."_s)
        .replaceAll(L"%MSG%", reason);
}

/// Every failure of a save names the store's file, the one that its caller knows, whichever file the system meant.
[[noreturn]] void throwSaveError(const IURI& uri, const String& reason)
{
    // The reason goes in first: the file's own name may hold "%MSG%".
    throw CFileError(describeSaveError(reason), &uri);
}

[[noreturn]] void throwSaveError(const IURI& uri, DWORD error)
{
    throwFileError(error, uri, describeSaveError(L"%ERRORDESC%"_s));
}

/// Runs a step through the stream factory's streams, whose failures name the new file or none.
template <class Step>
auto forTheStoreFile(const IURI& uri, Step step) -> decltype(step())
{
    try {
        return step();
    } catch (const CFileNotFoundError&) {
        throw CFileNotFoundError(uri);
    } catch (const CFileAccessDeniedError&) {
        throw CFileAccessDeniedError(uri);
    } catch (const CError& error) {
        throwSaveError(uri, error.getDescription());
    }
}

/// What a save keeps of the file's marks: how its user wants it shown. The others are the file system's own.
constexpr DWORD keptMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

/// The marks that the new file takes over from what the store's name holds. A read-only file is refused before
/// anything is written: Windows would refuse it only at the rename, and Wine, for root, would replace it. So is a
/// folder, or a link to one, which the rename would refuse too, and which stays where it is. Nothing at all, or a link
/// to nothing, gives no marks: the rename puts a file in its place.
DWORD examineReplaced(const std::wstring& path, const IURI& uri)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        throw CFileAccessDeniedError(uri);
    return attributes & keptMarks;
}

/// Beside the store's file, named after this process and thread, so that no other save can be writing to it at the
/// same time. Short, so that even the longest name of a store leaves room for it.
CURI getNewFileURI(const IURI& uri, int32_t attempt)
{
    String name = L"~"_s + int64ToString(GetCurrentProcessId()) + L"-" + int64ToString(GetCurrentThreadId());
    if (attempt > 0)
        name += L"-" + intToString(attempt);
    return CURI{uri, CURI{name + L".new"}};
}

/// The file that a save writes and then renames into the store file's place, in one step that replaces it. Deleted
/// when this object goes, unless it is in place: only a file that this object has created, since it never opens one
/// that was there.
class NewFile {
public:
    NewFile(const IURI& uri, IStreamFactory& files) : storeURI(uri)
    {
        // A name that is taken, by a file that a crash left or by anything else, is passed over for the next.
        constexpr int32_t attempts = 16;
        for (int32_t attempt = 0; !stream; ++attempt) {
            const CURI newURI = getNewFileURI(uri, attempt);
            path = forTheStoreFile(uri, [&] { return win32::getDiskPath(newURI); });
            stream = forTheStoreFile(uri, [&] { return tryToCreate(newURI, files, attempt + 1 == attempts); });
        }
    }
    NewFile(const NewFile&) = delete;

    ~NewFile()
    {
        if (isInPlace)
            return;
        stream = nullptr; // which closes it, if a failed write has not
        DeleteFileW(path.c_str());
    }

    /// No other program can open the file before it is closed, so none reads a part of it.
    void write(std::string_view bytes)
    {
        forTheStoreFile(storeURI, [&] {
            stream->write(bytes.data(), static_cast<int32_t>(bytes.size()));
            stream->flush();
            stream->close();
        });
    }

    void giveMarks(DWORD marks) const
    {
        if (marks == 0)
            return;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !SetFileAttributesW(path.c_str(), attributes | marks))
            throwSaveError(storeURI, GetLastError());
    }

    /// The store's file is whole at every moment: the old one until the rename, the new one after it.
    void putInPlaceOf(const std::wstring& storePath)
    {
        if (!MoveFileExW(path.c_str(), storePath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throwSaveError(storeURI, GetLastError());
        isInPlace = true;
    }

private:
    /// Null where the name may be taken. The stream's error does not carry the system's code, so any failure but a
    /// missing folder or a refusal may mean that; the last attempt raises it.
    static P<IOutStream> tryToCreate(const IURI& newURI, IStreamFactory& files, bool isLast)
    {
        try {
            return files.openOutStream(newURI, ShareKind::none, CreationKind::createNew, false);
        } catch (const CFileNotFoundError&) {
            throw;
        } catch (const CFileAccessDeniedError&) {
            throw;
        } catch (const CError&) {
            if (isLast)
                throw;
            return nullptr;
        }
    }

    const IURI& storeURI;
    P<IOutStream> stream;
    std::wstring path;
    bool isInPlace = false;
};

} // namespace

P<IConstEnum> enumNames(const std::vector<String>& names)
{
    const P<IConstArray> array = createConstArray();
    array->setCount(static_cast<int32_t>(names.size()));
    for (int32_t index = 0; const String& name : names)
        array->set(index++, name.get());
    return getArrayEnum(array);
}

P<IValueStore> requireSubStore(IValueStore& target, const String& name, OpenMode mode)
{
    P<IValueStore> subStore = target.getSubStore(name, mode);
    if (!subStore)
        throwWin32Error(ERROR_ACCESS_DENIED);
    return subStore;
}

void replaceFile(const IURI& uri, std::string_view bytes, IStreamFactory& files)
{
    // A device's name, such as "nul.json", is refused as a folder there is.
    const std::wstring path = forTheStoreFile(uri, [&] { return win32::requireDiskPath(uri, true); });
    const DWORD marks = examineReplaced(path, uri);
    NewFile newFile{uri, files};
    newFile.write(bytes);
    newFile.giveMarks(marks);
    newFile.putInPlaceOf(path);
}

} // namespace lumo
