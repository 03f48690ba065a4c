/*
 * Builds its converters from templates, each fixed at compile time to an input channel count, a
 * layout and one recipe per output channel. A recipe is a type whose static at computes one output
 * sample from one input frame, as a copied channel, silence or a blend, and blends may nest.
 * TConverter runs its recipes one after another over the frames, and blending goes through
 * mixInto. createChannelConverters makes the objects among which the sample rate converter
 * chooses.
 */
#include "audio/resample/CChannelConverter.h"

#include <numbers>

namespace vexa::samplerateconverter {

using CChannelConverter = CSampleRateConverter::CChannelConverter;

// Two samples of one sign have their scaled product taken off the sum, which keeps it within 16
// bits without a clamp. 20000 and 20000 give 40000 - 12207 = 27793, and -32768 twice gives -65536
// + 32768 = -32768. Samples of opposite sign are simply added, since their sum cannot overflow.
void CChannelConverter::mixInto(int16_t* destination, const int16_t* source, int32_t count, bool attenuate)
{
    constexpr double minus3dB = std::numbers::sqrt2 * 0.5;

    for (int32_t i = 0; i < count; ++i) {
        // The cast truncates toward zero: 10000 becomes 7071, and -10000 becomes -7071.
        const int32_t added = attenuate ? static_cast<int32_t>(source[i] * minus3dB) : source[i];
        const int32_t present = destination[i];
        int32_t sum = added + present;
        if (added < 0 && present < 0)
            sum += added * present / 32768;
        else if (added > 0 && present > 0)
            sum -= added * present / 32767;
        destination[i] = static_cast<int16_t>(sum);
    }
}

namespace {

using Input = std::span<const int16_t* const>;

// What an output channel is made of: an input channel, silence, or a blend of such terms.

template <size_t channel>
struct In {
    // The offset counts samples, not frames, from the channel's first sample.
    static int16_t at(Input input, size_t offset) { return input[channel][offset]; }
};

struct Mute {
    static int16_t at(Input, size_t) { return 0; }
};

/// The first term with the others mixed in one by one. The soft mix is not associative, so the order matters.
template <bool attenuate, class First, class... Others>
struct Blend {
    // The comma fold runs left to right. Fold<0, 2, 4> starts from channel 0, then mixes in
    // channel 2 and then channel 4, each times 0.7071; what is already in the sample is not
    // attenuated again. A nested blend is worked out first and then lowered as a whole, so in the
    // stereo made from eight channels, channel 6 goes in at about half its level.
    static int16_t at(Input input, size_t offset)
    {
        int16_t sample = First::at(input, offset);
        int16_t other = 0;
        ((other = Others::at(input, offset), CChannelConverter::mixInto(&sample, &other, 1, attenuate)), ...);
        return sample;
    }
};

// Terms go in at full level. Mix<2, 0, 1> starts from the third channel, then adds the first and
// the second.
template <size_t... channels>
using Mix = Blend<false, In<channels>...>;

/// The first channel at full level, the others 3 dB down.
template <size_t... channels>
using Fold = Blend<true, In<channels>...>;

template <int32_t inCount, int32_t layout, class... Outputs>
class TConverter final : public CChannelConverter {
public:
    TConverter() : CChannelConverter(inCount, sizeof...(Outputs), layout) {}

    void convert(int32_t frames, Input input, int32_t strideBytes, std::span<int16_t* const> output) const override
    {
        // Interleaved stereo has a stride of 4 bytes, or 2 samples, so its frame 3 is read at
        // offset 6. One output channel is finished before the next begins, so the outputs must not
        // overlap input that a later recipe still reads.
        size_t channel = 0;
        (write<Outputs>(frames, input, strideBytes / sizeof(int16_t), output[channel++]), ...);
    }

private:
    template <class Output>
    static void write(int32_t frames, Input input, size_t stride, int16_t* output)
    {
        for (int32_t frame = 0; frame < frames; ++frame)
            output[frame] = Output::at(input, frame * stride);
    }
};

// A channel count alone can be ambiguous. Three channels are normally L R C, but in mode 4 the
// third is a rear one, which has to reach both rears of a 6-channel output. Converters for such a
// mode carry its number; the others carry the default, on which the selection falls back.
constexpr int32_t usual = defaultAcmod;
constexpr int32_t twoFrontOneRear = 4;
constexpr int32_t threeFrontOneRear = 5;

// Three channels are L R C; six are L R C LFE RL RR; eight add SL SR.
// Eight channels become six with each side folded into its rear, and stereo from those six.
// clang-format off
using LeftSurround  = Fold<4, 6>;
using RightSurround = Fold<5, 7>;

using CMonoToMonoConverter               = TConverter<1, usual, In<0>>;
using CMonoToStereoConverter             = TConverter<1, usual, In<0>, In<0>>;
using CMonoTo3ChannelConverter           = TConverter<1, usual, Mute, Mute, In<0>>;
using CMonoTo6ChannelConverter           = TConverter<1, usual, Mute, Mute, In<0>, Mute, Mute, Mute>;

using CStereoToMonoConverter             = TConverter<2, usual, Mix<0, 1>>;
using CStereoToStereoConverter           = TConverter<2, usual, In<0>, In<1>>;
using CStereoTo3ChannelConverter         = TConverter<2, usual, In<0>, In<1>, Mute>;
using CStereoTo6ChannelConverter         = TConverter<2, usual, In<0>, In<1>, Mute, Mute, Mute, Mute>;

using C3ChannelToMonoConverter           = TConverter<3, usual, Mix<2, 0, 1>>;
using C3ChannelToStereoConverter         = TConverter<3, usual, Fold<0, 2>, Fold<1, 2>>;
using C3ChannelTo3ChannelConverter       = TConverter<3, usual, In<0>, In<1>, In<2>>;
using C3ChannelTo6ChannelConverterAcmod4 = TConverter<3, twoFrontOneRear, In<0>, In<1>, Mute, Mute, In<2>, In<2>>;
using C3ChannelTo6ChannelConverter       = TConverter<3, usual, In<0>, In<1>, In<2>, Mute, Mute, Mute>;

using C4ChannelToStereoConverterAcmod5   = TConverter<4, threeFrontOneRear, Fold<0, 2, 3>, Fold<1, 2, 3>>;
using C4ChannelToStereoConverter         = TConverter<4, usual, Fold<0, 2>, Fold<1, 3>>;
using C4ChannelTo4ChannelConverter       = TConverter<4, usual, In<0>, In<1>, In<2>, In<3>>;
using C4ChannelTo6ChannelConverterAcmod6 = TConverter<4, usual, In<0>, In<1>, Mute, Mute, In<2>, In<3>>;
using C4ChannelTo6ChannelConverter       = TConverter<4, threeFrontOneRear, In<0>, In<1>, In<2>, Mute, In<3>, In<3>>;

using C5ChannelToStereoConverter         = TConverter<5, usual, Fold<0, 2, 3>, Fold<1, 2, 4>>;
using C5ChannelTo6Converter              = TConverter<5, usual, In<0>, In<1>, In<2>, Mute, In<3>, In<4>>;

using C6ChannelToMonoConverter           = TConverter<6, usual, Mix<2, 0, 1, 3, 4>>;
using C6ChannelToStereoConverter         = TConverter<6, usual, Fold<0, 2, 4>, Fold<1, 2, 5>>;
using C6ChannelTo3ChannelConverter       = TConverter<6, usual, Fold<0, 3>, Fold<1, 4>, In<2>>;
using C6ChannelTo6ChannelConverter       = TConverter<6, usual, In<0>, In<1>, In<2>, In<3>, In<4>, In<5>>;

using C8ChannelToStereoConverter         = TConverter<8, usual, Blend<true, In<0>, In<2>, LeftSurround>,
                                                                Blend<true, In<1>, In<2>, RightSurround>>;
using C8ChannelTo6ChannelConverter       = TConverter<8, usual, In<0>, In<1>, In<2>, In<3>, LeftSurround, RightSurround>;
// clang-format on

template <class... Converters>
std::vector<P<CChannelConverter>> createEach()
{
    return {makeObject<Converters>()...};
}

} // namespace

std::vector<P<CChannelConverter>> createChannelConverters()
{
    // A converter has to be listed here to be found, and needs its own combination of input count,
    // output count and layout, since the selection takes the first match. There is none from 4, 5
    // or 8 channels to mono, for example, and asking for one ends in an error.
    return createEach<CMonoToMonoConverter, CMonoToStereoConverter, CMonoTo3ChannelConverter, CMonoTo6ChannelConverter,
                      CStereoToMonoConverter, CStereoToStereoConverter, CStereoTo3ChannelConverter,
                      CStereoTo6ChannelConverter, C3ChannelToMonoConverter, C3ChannelToStereoConverter,
                      C3ChannelTo3ChannelConverter, C3ChannelTo6ChannelConverterAcmod4, C3ChannelTo6ChannelConverter,
                      C4ChannelToStereoConverterAcmod5, C4ChannelToStereoConverter, C4ChannelTo4ChannelConverter,
                      C4ChannelTo6ChannelConverterAcmod6, C4ChannelTo6ChannelConverter, C5ChannelToStereoConverter,
                      C5ChannelTo6Converter, C6ChannelToMonoConverter, C6ChannelToStereoConverter,
                      C6ChannelTo3ChannelConverter, C6ChannelTo6ChannelConverter, C8ChannelToStereoConverter,
                      C8ChannelTo6ChannelConverter>();
}

} // namespace vexa::samplerateconverter
