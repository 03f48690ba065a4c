#pragma once

#include <cstdint>

namespace lumo {

/// The most levels, the root included, that a tree in a JSON or XML text may have. Parsing, printing, copying and
/// destroying a tree all recurse, on a stack that belongs to the host. The registry has the same limit.
constexpr int32_t maxNestingDepth = 512;

} // namespace lumo
