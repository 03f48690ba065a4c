#pragma once

// The two halves in which UTF-16 writes a character above U+FFFF.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumo {

constexpr bool isSurrogate(uint32_t value)
{
    return value >= 0xD800 && value <= 0xDFFF;
}

constexpr bool isHighSurrogate(uint16_t unit)
{
    return (unit & 0xFC00) == 0xD800;
}

constexpr bool isLowSurrogate(uint16_t unit)
{
    return (unit & 0xFC00) == 0xDC00;
}

/// A half whose partner is missing: it stands for no character, and no other encoding can hold it.
constexpr bool isLoneSurrogate(std::wstring_view units, size_t index)
{
    const wchar_t unit = units[index];
    if (isHighSurrogate(unit))
        return index + 1 == units.size() || !isLowSurrogate(units[index + 1]);
    return isLowSurrogate(unit) && (index == 0 || !isHighSurrogate(units[index - 1]));
}

} // namespace lumo
