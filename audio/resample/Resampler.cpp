#include "audio/resample/Resampler.h"

#include "audio/Vexa.h"
#include "foundation/errors/Errors.h"
#include "foundation/text/format/CStringFormat.h"

#include <algorithm>
#include <bit>

extern "C" {
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vexa::samplerateconverter {
namespace {

constexpr int phaseShift = 10;
constexpr double cutoff = 1.0;

/// The filter grows with the input rate, there is one for each phase, and the library wants the product of rate and
/// phases below 2^30. So from 1 MHz on, which only a damaged header claims, fewer phases keep time and memory level.
int phaseShiftFor(int32_t inputRate)
{
    return std::clamp(30 - static_cast<int>(std::bit_width(static_cast<uint32_t>(inputRate))), 0, phaseShift);
}

int check(int result)
{
    if (result < 0)
        throw CError(formatString(L"Resampler: libswresample returned '%d'"_s, result));
    return result;
}

template <class Byte>
Byte** bytesOf(Planes& planes)
{
    return static_cast<Byte**>(static_cast<void*>(planes.channels.data()));
}

} // namespace

void Resampler::Close::operator()(SwrContext* context) const
{
    swr_free(&context);
}

Resampler::Resampler(int32_t outputRate, int32_t inputRate, int32_t channels)
    : outputRate(outputRate), inputRate(inputRate)
{
    // The library would write its complaints to the host's console.
    av_log_set_level(AV_LOG_QUIET);

    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    SwrContext* created = nullptr;
    check(swr_alloc_set_opts2(&created, &layout, AV_SAMPLE_FMT_S16P, outputRate, &layout, AV_SAMPLE_FMT_S16P, inputRate,
                              0, nullptr));
    context.reset(created);

    check(av_opt_set_int(created, "filter_size", filterSize, 0));
    check(av_opt_set_int(created, "phase_shift", phaseShiftFor(inputRate), 0));
    check(av_opt_set_int(created, "linear_interp", 0, 0));
    check(av_opt_set_double(created, "cutoff", cutoff, 0));
    check(swr_init(created));
}

Resampler::Progress Resampler::resample(Planes destination, Planes source)
{
    // The library takes all it is given and hoards what it has no room for, so it is given only what fits.
    const int64_t fitting = std::max<int64_t>(int64_t{destination.frames} * inputRate / outputRate, 1);
    const auto consumed = static_cast<int32_t>(std::min<int64_t>(source.frames, fitting));
    return {consumed, check(swr_convert(context.get(), bytesOf<uint8_t>(destination), destination.frames,
                                        bytesOf<const uint8_t>(source), consumed))};
}

int32_t Resampler::flush(Planes destination)
{
    return check(swr_convert(context.get(), bytesOf<uint8_t>(destination), destination.frames, nullptr, 0));
}

} // namespace vexa::samplerateconverter
