#include "filesystem/shell/Associations.h"

#include "foundation/text/StringConversion.h"
#include "io/uri/IPathes.h"

#include <shlwapi.h>

namespace lumo::win32 {

void openURI(const IURI& uri, decltype(&ShellExecuteW) execute)
{
    // Cut at its NUL, "a.exe%00.txt" would run a program in a document's name.
    if (const String target = uriToPath(uri, true); !hasEmbeddedNul(target))
        execute(nullptr, L"open", WideText(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

P<IURI> getAssociatedApplication(const IURI& uri)
{
    wchar_t program[MAX_PATH] = {};
    DWORD capacity = MAX_PATH;
    const HRESULT result = AssocQueryStringW(ASSOCF_INIT_DEFAULTTOSTAR, ASSOCSTR_EXECUTABLE,
                                             WideText(uriToPath(uri, false)).c_str(), L"open", program, &capacity);
    return SUCCEEDED(result) ? pathToURI(program) : nullptr;
}

} // namespace lumo::win32
