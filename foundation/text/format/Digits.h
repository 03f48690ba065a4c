#pragma once

#include <cstdint>
#include <optional>

namespace lumo {

/// What an ASCII digit, or a letter of either case, is worth; nothing when it is no digit of that radix.
constexpr std::optional<uint32_t> digitValueIn(int32_t radix, uint32_t character)
{
    uint32_t value = 0;
    if (character >= '0' && character <= '9')
        value = character - '0';
    else if (character >= 'A' && character <= 'Z')
        value = character - 'A' + 10;
    else if (character >= 'a' && character <= 'z')
        value = character - 'a' + 10;
    else
        return std::nullopt;
    return static_cast<int32_t>(value) < radix ? std::optional{value} : std::nullopt;
}

} // namespace lumo
