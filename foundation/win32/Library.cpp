#include "foundation/win32/Library.h"

#include "foundation/win32/QueryText.h"

namespace lumo::win32 {

ModuleHandle loadSystemLibrary(const wchar_t* name)
{
    const auto folder = queryText(GetSystemDirectoryW);
    return ModuleHandle{folder ? LoadLibraryW((*folder + L'\\' + name).c_str()) : nullptr};
}

} // namespace lumo::win32
