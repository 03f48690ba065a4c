#pragma once

#include "foundation/object/IBase.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

class IURI;

/// Raises `CFileNotFoundError` for a missing file or path, naming the context if that is a URI, and `CError` for any
/// other code. "%ERRORDESC%" in the message becomes the system's text; a null message stands for that text alone.
[[noreturn]] void throwWin32Error(uint32_t code, const String& message = nullString, const IBase* context = nullptr);

/// Raises the error of a call on the file that the URI names: `CFileNotFoundError` for a missing file or path and
/// `CFileAccessDeniedError` for a refusal, both naming the URI. Any other code raises `CError` with the system's text
/// or, given a message, `CFileError` naming the URI, with the system's text in place of "%ERRORDESC%".
[[noreturn]] void throwFileError(uint32_t code, const IURI& uri, const String& message = nullString);

/// Raises the error of the Windows call that has just failed. It takes no `String`: building one could change the code.
[[noreturn]] void throwLastWin32Error(const wchar_t* message = nullptr, const IBase* context = nullptr);

/// The system's text for the code, without its final line break; empty when it has none.
String getWin32ErrorText(uint32_t code);

} // namespace lumo
