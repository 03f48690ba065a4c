#pragma once

#include <windows.h>

#include <cstdint>

namespace lumo::win32 {

/// Joins the two halves in which Windows hands out sizes and times.
constexpr uint64_t joinHalves(DWORD high, DWORD low)
{
    return uint64_t{high} << 32 | low;
}

/// Units of 100 nanoseconds since 1601.
constexpr uint64_t toTicks(const FILETIME& time)
{
    return joinHalves(time.dwHighDateTime, time.dwLowDateTime);
}

} // namespace lumo::win32
