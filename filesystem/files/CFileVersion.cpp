#include "filesystem/files/CFileVersion.h"

#include "foundation/text/format/CStringFormat.h"

namespace lumo::win32 {

CFileVersion::CFileVersion(const VS_FIXEDFILEINFO& info)
    : major(HIWORD(info.dwFileVersionMS)),
      minor(LOWORD(info.dwFileVersionMS)),
      build(HIWORD(info.dwFileVersionLS)),
      revision(LOWORD(info.dwFileVersionLS))
{}

String CFileVersion::toString() const
{
    return formatString(L"%d.%d.%d.%d"_s, major, minor, build, revision);
}

} // namespace lumo::win32
