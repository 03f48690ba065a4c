#include "system/time/CFileTimes.h"

#include "filesystem/files/DiskPath.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/UniqueHandle.h"
#include "system/time/TimeConversion.h"

namespace lumo::win32 {
namespace {

KernelHandle tryOpen(const IURI& file)
{
    const String path = getOpenablePath(file);
    if (path.isEmpty())
        return {};
    return KernelHandle{
        CreateFileW(WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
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
