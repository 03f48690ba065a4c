#include "io/stores/StoreSupport.h"

#include "foundation/containers/IArray.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/streams/DiskStreams.h"
#include "io/uri/CURI.h"
#include "io/uri/DiskPath.h"

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

namespace lumo {
namespace {

/// A file that is deleted when this object goes, unless it is kept.
class NewFile {
public:
    explicit NewFile(std::wstring path) : widePath(std::move(path)) {}
    NewFile(const NewFile&) = delete;
    ~NewFile()
    {
        if (!isKept)
            DeleteFileW(widePath.c_str());
    }

    const wchar_t* path() const { return widePath.c_str(); }
    void keep() { isKept = true; }

private:
    const std::wstring widePath;
    bool isKept = false;
};

/// Its failures are told of the file that it is to replace, the one that the caller knows.
P<IOutStream> createNewFile(const IURI& newURI, const IURI& uri, IStreamFactory& files)
{
    try {
        return files.openOutStream(newURI, ShareKind::none, CreationKind::createAlways, false);
    } catch (const CFileNotFoundError&) {
        throw CFileNotFoundError(uri);
    } catch (const CFileAccessDeniedError&) {
        throw CFileAccessDeniedError(uri);
    }
}

/// What a save keeps of the file's marks: how its user wants it shown. The others are the file system's own.
constexpr DWORD keptMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

/// The attributes of the file that a save replaces; none if there is no file. A read-only file is refused before
/// anything is written: Windows would refuse it only at the move, and Wine, for root, would replace it.
std::optional<DWORD> attributesOfReplaced(const wchar_t* path, const IURI& uri)
{
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throw CFileAccessDeniedError(uri);
    return attributes;
}

void giveKeptMarks(const NewFile& newFile, DWORD replacedAttributes, const IURI& uri)
{
    const DWORD marks = replacedAttributes & keptMarks;
    if (marks == 0)
        return;
    const DWORD attributes = GetFileAttributesW(newFile.path());
    if (attributes == INVALID_FILE_ATTRIBUTES || !SetFileAttributesW(newFile.path(), attributes | marks))
        win32::throwFileError(GetLastError(), uri);
}

/// Over a file, ReplaceFileW, which on Windows also keeps its creation time and security, or saves without them where
/// they cannot be taken over. Wine's only renames, which is why the marks were given beforehand.
void putInPlace(const NewFile& newFile, const wchar_t* path, bool replaces, const IURI& uri)
{
    const BOOL isDone =
        replaces ? ReplaceFileW(path, newFile.path(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                 : MoveFileExW(newFile.path(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!isDone)
        win32::throwFileError(GetLastError(), uri);
}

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
    // Named after this process and thread, so that no other flush can be writing to it at the same time. Short, so
    // that even the longest name of a store leaves room for it.
    const CURI newURI{uri, CURI{L"~"_s + int64ToString(GetCurrentProcessId()) + L"-" +
                                int64ToString(GetCurrentThreadId()) + L".new"}};
    NewFile newFile{win32::getDiskPath(newURI)};
    const std::wstring path = win32::getDiskPath(uri);
    const std::optional<DWORD> replaced = attributesOfReplaced(path.c_str(), uri);
    {
        const P<IOutStream> stream = createNewFile(newURI, uri, files);
        stream->write(bytes.data(), static_cast<int32_t>(bytes.size()));
        stream->flush();
        stream->close();
    }
    giveKeptMarks(newFile, replaced.value_or(0), uri);
    putInPlace(newFile, path.c_str(), replaced.has_value(), uri);
    newFile.keep();
}

} // namespace lumo
