#pragma once

#include <cstdint>

namespace lumo {

/// The simple case mappings of Unicode 4.0. A code point that has none maps to itself.
class UnicodeTable {
public:
    /// The code points covered: U+0000 to U+2FA1D.
    static constexpr uint32_t count = 195102;

    static uint32_t toLower(uint32_t codePoint) { return map(lowerIndex, codePoint); }
    static uint32_t toUpper(uint32_t codePoint) { return map(upperIndex, codePoint); }

private:
    static constexpr uint32_t blockSize = 512;
    static constexpr uint32_t indexSize = (count + blockSize - 1) / blockSize;

    static uint32_t map(const uint8_t* index, uint32_t codePoint)
    {
        return codePoint < count ? codePoint + caseDeltas[index[codePoint / blockSize]][codePoint % blockSize]
                                 : codePoint;
    }

    /// What to add to a code point. Stretches with the same deltas share a block, which the two indexes name.
    static const int16_t caseDeltas[][blockSize];
    static const uint8_t lowerIndex[indexSize];
    static const uint8_t upperIndex[indexSize];
};

} // namespace lumo
