#pragma once

#include <cstdint>
#include <new>
#include <utility>

namespace lumo {

/// Narrows a size that was computed in 64 bits. One that no block or string can have fails as an allocation does.
inline int32_t checkedByteCount(int64_t count)
{
    if (count < 0 || !std::in_range<int32_t>(count))
        throw std::bad_array_new_length{};
    return static_cast<int32_t>(count);
}

} // namespace lumo
