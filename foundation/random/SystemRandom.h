#pragma once

#include <cstdint>

namespace lumo {

/// 32 bits from the system's generator, which no two processes share: under Wine a program started anew gets the
/// process and thread ids of the one before it, and a clock may give two programs the same time. Raises `CError`
/// should the system give none.
uint32_t drawSystemRandom();

} // namespace lumo
