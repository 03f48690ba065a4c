#pragma once

#include <cstdint>

namespace lumo {

/// A place in one particular string. {0, 0} is the start of every string.
struct StringPosition {
    int32_t charIndex = 0;
    int32_t byteOffset = 0;

    constexpr bool isEndMarker() const { return charIndex == -1; }
    constexpr bool operator==(const StringPosition&) const = default;
};

/// As an argument, the end of the string; as a result, "not found" or "nothing left".
constexpr StringPosition endMarker{-1, -1};

/// An argument that names a place by position or by character index. An index costs a walk from the start of a UTF-8
/// or UTF-16 string, so loops use positions. -1, and anything else outside the string, means its end.
struct StringPlace {
    constexpr StringPlace(int32_t index) : position{index, -1} {}
    constexpr StringPlace(int32_t charIndex, int32_t byteOffset) : position{charIndex, byteOffset} {}
    constexpr StringPlace(StringPosition position) : position(position) {}

    /// The byte offset is -1 when only the index is known.
    StringPosition position;
};

} // namespace lumo
