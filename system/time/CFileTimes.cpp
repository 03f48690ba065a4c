#include "system/time/CFileTimes.h"

#include "foundation/errors/Errors.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/uri/DiskPath.h"
#include "system/time/TimeConversion.h"

namespace lumo::win32 {
namespace {

KernelHandle tryOpen(const IURI& file)
{
    std::wstring path;
    try {
        path = getDiskPath(file);
    } catch (const CError&) { // A relative path too long to be written.
    }
    if (path.empty())
        return {};
    return KernelHandle{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
}

} // namespace

CFileTimes::CFileTimes(const IURI& file) : lumo::CFileTimes(0, 0, 0)
{
    const KernelHandle handle = tryOpen(file);
    FILETIME created, accessed, written;
    if (handle && GetFileTime(handle.get(), &created, &accessed, &written)) {
        creationTime = fileTimeToMilliseconds(created);
        lastAccessTime = fileTimeToMilliseconds(accessed);
        lastWriteTime = fileTimeToMilliseconds(written);
    }
}

P<IFileTimes> makeWin32FileTimes(const IURI& file)
{
    return makeObject<CFileTimes>(file);
}

} // namespace lumo::win32
