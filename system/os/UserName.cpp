#include "system/os/UserName.h"

#include "foundation/errors/Win32Error.h"
#include "foundation/win32/Library.h"
#include "system/os/VersionFacts.h"

#define SECURITY_WIN32
#include <security.h>

#include <string>

namespace lumo::win32 {
namespace {

/// `query(buffer, &size)` fails with `tooSmall` to tell the size that it needs.
template <class Char, class Query>
String measureAndRead(DWORD tooSmall, Query query)
{
    constexpr DWORD sizeIfUntold = 1000;
    constexpr DWORD margin = 10;

    DWORD size = 0;
    if (query(nullptr, &size))
        size = sizeIfUntold;
    else if (GetLastError() != tooSmall)
        throwLastWin32Error();

    size += margin;
    std::basic_string<Char> name(size, Char{});
    if (!query(name.data(), &size))
        throwLastWin32Error();
    return name.c_str();
}

} // namespace

String queryUserName()
{
    // Loaded for this call alone: nothing is left to free under the loader lock.
    const ModuleHandle secur32 = isInRange(WindowsRange::from2000) ? loadSystemLibrary(L"secur32.dll") : ModuleHandle{};
    const auto getUserNameEx = findFunction<decltype(GetUserNameExW)>(secur32.get(), "GetUserNameExW");
    if (!getUserNameEx)
        return queryPlainUserName();

    return measureAndRead<wchar_t>(
        ERROR_MORE_DATA, [&](wchar_t* name, DWORD* size) { return getUserNameEx(NameSamCompatible, name, size); });
}

String queryPlainUserName()
{
    return measureAndRead<char>(ERROR_INSUFFICIENT_BUFFER, GetUserNameA);
}

} // namespace lumo::win32
