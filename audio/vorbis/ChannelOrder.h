#pragma once

#include <cstdint>
#include <span>

namespace vexa::vorbis {

/// Rearranges interleaved frames from Vorbis's order of channels into the one that the channel converters expect.
void reorderChannels(std::span<int16_t> samples, int32_t channels);

} // namespace vexa::vorbis
