#pragma once

#include <atomic>
#include <cstdint>

namespace lumo {

inline void interlockedIncrement(int32_t* counter)
{
    ++std::atomic_ref{*counter};
}

/// Subtracts one; true while the new value is not 0.
inline bool interlockedDecrementNonZero(int32_t* counter)
{
    return --std::atomic_ref{*counter} != 0;
}

/// Gives the value before the addition.
inline int32_t interlockedAdd(int32_t* counter, int32_t amount)
{
    return std::atomic_ref{*counter}.fetch_add(amount);
}

inline void interlockedSubtract(int32_t* counter, int32_t amount)
{
    std::atomic_ref{*counter}.fetch_sub(amount);
}

} // namespace lumo
