#pragma once

#include "foundation/object/IBase.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

/// Raises `CFileNotFoundError` for a missing file or path, naming the context if that is a URI, and `CError` for any
/// other code. "%ERRORDESC%" in the message becomes the system's text; a null message stands for that text alone.
[[noreturn]] void throwWin32Error(uint32_t code, const String& message = nullString, const IBase* context = nullptr);

/// Raises the error of the Windows call that has just failed. It takes no `String`: building one could change the code.
[[noreturn]] void throwLastWin32Error(const wchar_t* message = nullptr, const IBase* context = nullptr);

/// The system's text for the code, without its final line break; empty when it has none.
String getWin32ErrorText(uint32_t code);

} // namespace lumo
