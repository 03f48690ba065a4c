#include "audio/vorbis/ChannelOrder.h"

#include <algorithm>
#include <array>

namespace vexa::vorbis {
namespace {

/// `places` names, for each channel of the result, where Vorbis has it.
template <size_t... places>
void reorder(std::span<int16_t> samples)
{
    constexpr size_t channels = sizeof...(places);
    for (; samples.size() >= channels; samples = samples.subspan(channels))
        std::ranges::copy(std::array{samples[places]...}, samples.begin());
}

} // namespace

void reorderChannels(std::span<int16_t> samples, int32_t channels)
{
    // Vorbis puts the centre second and the LFE last; the converters expect them third and fourth.
    switch (channels) {
    case 3: return reorder<0, 2, 1>(samples);                // L C R
    case 5: return reorder<0, 2, 1, 3, 4>(samples);          // L C R RL RR
    case 6: return reorder<0, 2, 1, 5, 3, 4>(samples);       // L C R RL RR LFE
    case 8: return reorder<0, 2, 1, 7, 5, 6, 3, 4>(samples); // L C R SL SR RL RR LFE
    }
}

} // namespace vexa::vorbis
