#include "system/os/DllVersion.h"

#include "foundation/win32/Library.h"

#include <shlwapi.h>

namespace lumo::win32 {

uint32_t queryDllVersion(const wchar_t* name)
{
    // By its bare name, so that the program's manifest chooses among the versions of comctl32.
    const ModuleHandle module{LoadLibraryW(name)};
    const auto getVersion = findFunction<HRESULT CALLBACK(DLLVERSIONINFO*)>(module.get(), "DllGetVersion");

    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    return getVersion && getVersion(&info) == S_OK ? packVersion(info.dwMajorVersion, info.dwMinorVersion) : 0;
}

uint32_t ShellDllVersion::get() const
{
    if (version == 0) {
        const uint32_t told = queryDllVersion(name);
        version = told != 0 ? told : packVersion(4, 0);
    }
    return version;
}

} // namespace lumo::win32
