#pragma once

#include "foundation/win32/SystemFunctions.h"

#include <cstdint>

namespace lumo::win32 {

/// Whether the SM_DIGITIZER metric reports a touch screen that is ready. XP and 2003 do not know that metric.
bool reportsTouchInput(const WindowsVersion& version, int32_t digitizer);

/// The ES_ bits for the flags of `lumo::executionState`.
uint32_t toExecutionState(int32_t flags);

} // namespace lumo::win32
