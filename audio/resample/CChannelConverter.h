#pragma once

#include "audio/resample/CSampleRateConverter.h"

#include <span>
#include <vector>

namespace vexa::samplerateconverter {

/// Maps the channels of 16-bit frames onto another set of channels, each into a buffer of its own. It has no state.
class CSampleRateConverter::CChannelConverter : public CObject {
public:
    int32_t getInChannels() const { return inChannels; }
    int32_t getOutChannels() const { return outChannels; }

    /// The input layout: an A/52 audio coding mode, or `defaultAcmod`.
    int32_t getAcmod() const { return acmod; }

    /// `input` and `output` point at each channel's first sample; input frames lie `strideBytes` apart.
    virtual void convert(int32_t frames, std::span<const int16_t* const> input, int32_t strideBytes,
                         std::span<int16_t* const> output) const = 0;

    /// Adds the source, 3 dB down if attenuated, to the destination. Loud samples of one sign saturate softly.
    static void mixInto(int16_t* destination, const int16_t* source, int32_t count, bool attenuate);

protected:
    CChannelConverter(int32_t inChannels, int32_t outChannels, int32_t acmod)
        : inChannels(inChannels), outChannels(outChannels), acmod(acmod)
    {}

private:
    const int32_t inChannels;
    const int32_t outChannels;
    const int32_t acmod;
};

/// One of each kind.
std::vector<P<CSampleRateConverter::CChannelConverter>> createChannelConverters();

} // namespace vexa::samplerateconverter
