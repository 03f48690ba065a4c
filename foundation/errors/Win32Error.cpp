#include "foundation/errors/Win32Error.h"

#include "foundation/errors/URIErrors.h"
#include "foundation/object/Cast.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/UniqueHandle.h"

#include <string_view>

namespace lumo {
namespace {

[[noreturn]] void throwFileNotFound(const String& detail, const IURI* uri)
{
    if (uri)
        throw detail.isEmpty() ? CFileNotFoundError(*uri) : CFileNotFoundError(detail, *uri);
    throw detail.isEmpty() ? CFileNotFoundError() : CFileNotFoundError(detail);
}

} // namespace

void throwWin32Error(uint32_t code, const String& message, const IBase* context)
{
    const String systemText = getWin32ErrorText(code);
    const String filledIn = message.replaceAll("%ERRORDESC%"_s, systemText);

    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        throwFileNotFound(filledIn, dynamicCast<IURI>(context));
    throw CError(message.isNull() ? systemText : filledIn);
}

void throwFileError(uint32_t code, const IURI& uri, const String& message)
{
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        throw CFileNotFoundError(uri);
    if (code == ERROR_ACCESS_DENIED)
        throw CFileAccessDeniedError(uri);
    if (message.isNull())
        throw CError(getWin32ErrorText(code));
    // The system's text goes in before the URI's path, which may hold "%ERRORDESC%".
    throw CFileError(message.replaceAll("%ERRORDESC%"_s, getWin32ErrorText(code)), &uri);
}

void throwLastWin32Error(const wchar_t* message, const IBase* context)
{
    const DWORD code = GetLastError();
    throwWin32Error(code, message, context);
}

String getWin32ErrorText(uint32_t code)
{
    constexpr DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    win32::UniqueHandle<wchar_t*, LocalFree> buffer;
    if (!FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr))
        return {};

    std::wstring_view text{buffer.get()};
    if (text.ends_with(L'\n'))
        text.remove_suffix(text.ends_with(L"\r\n") ? 2 : 1);
    return makeWCharString(text);
}

} // namespace lumo
