#include "filesystem/icons/IconURIs.h"

#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/uri/IPathes.h"

#include <string>

namespace lumo::win32 {
namespace {

String pathOfHandle(HICON handle)
{
    return makeWCharString(L'/' + std::to_wstring(reinterpret_cast<uintptr_t>(handle)));
}

} // namespace

CWin32IconHandleURI::CWin32IconHandleURI(IconHandle icon)
    : CURI(iconHandleScheme, pathOfHandle(icon.get()), nullString, nullString, nullString, nullString, nullString),
      icon(std::move(icon))
{}

P<IURI> createSystemIconURI(int32_t index)
{
    return makeObject<CURI>(formatString(L"%s:%d"_s, systemIconScheme, index));
}

P<IURI> createIconFileURI(const String& path, int32_t index)
{
    const P<IURI> file = pathToURI(path);
    return makeObject<CURI>(iconFileScheme, file->getPath(), file->getHost(), nullString, nullString, nullString,
                            intToString(index));
}

P<IURI> createIconHandleURI(HICON handle)
{
    return makeObject<CWin32IconHandleURI>(IconHandle{handle});
}

} // namespace lumo::win32
