#pragma once

#include <cstdint>
#include <limits>
#include <new>

namespace lumo {

/// Narrows a size that was computed in 64 bits, leaving `headroom` bytes below the limit for what follows it. One
/// that no block or string can have fails as an allocation does.
inline int32_t checkedByteCount(int64_t count, int32_t headroom = 0)
{
    if (count < 0 || count > std::numeric_limits<int32_t>::max() - headroom)
        throw std::bad_array_new_length{};
    return static_cast<int32_t>(count);
}

} // namespace lumo
