#pragma once

#include "foundation/text/String.h"

namespace lumo::win32 {

// Both raise as `throwWin32Error` does.

/// "DOMAIN\user" where Windows has such names, and otherwise the plain name.
String queryUserName();

String queryPlainUserName();

} // namespace lumo::win32
