#pragma once

#include "foundation/win32/UniqueHandle.h"

namespace lumo::win32 {

/// Loads one of Windows' own DLLs from the system folder, never from the host's search path. Empty if it is missing.
ModuleHandle loadSystemLibrary(const wchar_t* name);

/// A function that not every Windows has: `findFunction<decltype(GetProductInfo)>(module, "GetProductInfo")`.
/// Null when the module is null or lacks it.
template <class Function>
Function* findFunction(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

/// `findFunction` for the entries of a table, which know their own type.
template <class Function>
void bindFunction(Function*& entry, HMODULE module, const char* name)
{
    entry = findFunction<Function>(module, name);
}

template <class Function>
Function* findKernelFunction(const char* name)
{
    return findFunction<Function>(GetModuleHandleW(L"kernel32.dll"), name);
}

} // namespace lumo::win32
