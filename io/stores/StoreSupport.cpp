#include "io/stores/StoreSupport.h"

#include "foundation/containers/IArray.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/random/SystemRandom.h"
#include "foundation/text/format/CStringFormat.h"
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

/// Beside the store's file, under a name that no other save gives its file, now or before: a save that was killed
/// leaves its file, and under Wine a program started anew gets the process and thread ids of the one before it. Short,
/// so that even the longest name of a store leaves room for it.
CURI getNewFileURI(const IURI& uri)
{
    return CURI{uri, CURI{formatString(L"~%08X%08X.new"_s, drawSystemRandom(), drawSystemRandom())}};
}

/// The file that a save writes and then renames into the store file's place, in one step that replaces it. Deleted
/// when this object goes, unless it is in place: only a file that this object has created, since it never opens one
/// that was there.
class NewFile {
public:
    NewFile(const IURI& uri, IStreamFactory& files) : storeURI(uri)
    {
        // A name that is taken, whatever by, is passed over for another.
        constexpr int32_t attempts = 16;
        for (int32_t attempt = 1; !stream; ++attempt) {
            const CURI newURI = forTheStoreFile(uri, [&] { return getNewFileURI(uri); });
            path = forTheStoreFile(uri, [&] { return win32::getDiskPath(newURI); });
            stream = forTheStoreFile(uri, [&] { return tryToCreate(newURI, path, files, attempt == attempts); });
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
    /// Null where the name is taken. The stream's error does not carry the system's code, so a failure is taken for
    /// that where something lies at the name; the last attempt raises it, as does a missing folder or a refusal.
    static P<IOutStream> tryToCreate(const IURI& newURI, const std::wstring& path, IStreamFactory& files, bool isLast)
    {
        try {
            return files.openOutStream(newURI, ShareKind::none, CreationKind::createNew, false);
        } catch (const CFileNotFoundError&) {
            throw;
        } catch (const CFileAccessDeniedError&) {
            throw;
        } catch (const CError&) {
            if (isLast || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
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
