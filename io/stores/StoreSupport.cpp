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
    {
        const P<IOutStream> stream = createNewFile(newURI, uri, files);
        stream->write(bytes.data(), static_cast<int32_t>(bytes.size()));
        stream->flush();
        stream->close();
    }
    if (!MoveFileExW(newFile.path(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        win32::throwFileError(GetLastError(), uri);
    newFile.keep();
}

} // namespace lumo
