#pragma once

#include "foundation/memory/IMemoryBlock.h"

#include <cstdint>
#include <span>

namespace vexa::audio {

struct PcmFormat {
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t bytesPerSample = 0; ///< 1 is unsigned; 2 and more are signed and little-endian.

    constexpr int32_t getFrameSize() const { return channels * bytesPerSample; }
    bool operator==(const PcmFormat&) const = default;
};

/// A block's bytes as 16-bit samples.
inline std::span<int16_t> samplesOf(lumo::IMemoryBlock& block)
{
    return {reinterpret_cast<int16_t*>(block.getData()), block.getSize() / sizeof(int16_t)};
}

} // namespace vexa::audio
