#pragma once

#include <cstdint>

namespace lumo {

/// Milliseconds since 1900-01-01 UTC, from the time manager. Defined by the system layer.
int64_t getClockMillis();

} // namespace lumo
