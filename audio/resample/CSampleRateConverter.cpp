/*
 * Converts PCM between formats in two stages. convertChannels brings the input to 16 bits, maps it
 * onto one plane per output channel and joins it to the pending frames; resample then turns as
 * much of that as fits into one chunk, and leaves the rest pending. After process, drain hands out
 * such leftovers. At the end of the stream, finish is called until it returns null, which also
 * empties the filter.
 */
#include "audio/resample/CSampleRateConverter.h"

#include "audio/resample/CChannelConverter.h"
#include "foundation/errors/Errors.h"
#include "foundation/text/format/CStringFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vexa::samplerateconverter {

using namespace audio;

namespace {

constexpr int32_t shortSize = sizeof(int16_t);
constexpr int32_t maxFramesPerChunk = 96000;
constexpr uint8_t unsignedSilence = 128;

uint8_t toUnsigned8(int16_t sample)
{
    // The result is truncated: -32768 becomes 0, 0 becomes 127 and 32767 becomes 254.
    return static_cast<uint8_t>(255.0 * (sample / 65535.0 + 0.5));
}

/// Writes the samples, converted, into every `step`th place.
template <class Sample, class Convert>
void scatter(std::span<const int16_t> samples, Sample* out, size_t step, Convert convert)
{
    for (size_t i = 0; i < samples.size(); ++i)
        out[i * step] = convert(samples[i]);
}

} // namespace

CSampleRateConverter::CSampleRateConverter(const PcmFormat& input, const PcmFormat& output,
                                           P<IMemoryManager> memoryManager, bool planar)
    : input(input),
      output(output),
      memoryManager(memoryManager ? memoryManager : createMemoryManager()),
      planar(planar),
      channelConverters(createChannelConverters())
{}

// Defined here, where the nested CChannelConverter is a complete type.
CSampleRateConverter::~CSampleRateConverter() = default;

P<IAudioChunk> CSampleRateConverter::process(const void* data, int32_t size, int32_t acmod)
{
    if (data && size != 0) {
        convertChannels(static_cast<const uint8_t*>(data), size, acmod);
    } else {
        // A call without data stands for one second of silence, which takes the same path as real
        // input and so moves the filter and the clock along.
        const P<IMemoryBlock> silence = makeSecondOfSilence();
        convertChannels(silence->getConstData(), silence->getSize(), acmod);
    }
    return resample();
}

P<IAudioChunk> CSampleRateConverter::drain()
{
    return pending.planes.frames > 0 ? resample() : nullptr;
}

P<IAudioChunk> CSampleRateConverter::finish()
{
    // Pending input has to pass through the filter before the filter is flushed.
    if (P<IAudioChunk> chunk = drain(); chunk || !resampler)
        return chunk;

    const Buffer room = getRoomForPending();
    const int32_t frames = resampler->flush(room.planes);
    // A flush that fills the room may have more to give, so the resampler stays for another call.
    // A shorter one was the last: without a resampler the next finish returns null, and later
    // input starts with a fresh filter.
    if (frames < room.planes.frames)
        resampler.reset();
    return makeChunk(room.planes, frames);
}

void CSampleRateConverter::reset(double seconds)
{
    // Only the clock is set; pending frames and the filter stay as they are.
    resetTime = seconds;
    outputFrameCount = 0;
}

P<IMemoryBlock> CSampleRateConverter::getBlock(int64_t size) const
{
    // Callers multiply in 64 bits, so that a size that is too large arrives here instead of
    // wrapping.
    if (size > INT32_MAX)
        throw std::bad_alloc{};
    return memoryManager->getBlock(static_cast<int32_t>(size));
}

CSampleRateConverter::Buffer CSampleRateConverter::getBuffer(int64_t frames) const
{
    // Braces are evaluated left to right, so getBlock has refused an excessive count before it is
    // narrowed. The planes lie one after another in the block: with 100 frames, channel 1 starts
    // at sample 100.
    Buffer buffer{getBlock(frames * output.channels * shortSize), {.frames = static_cast<int32_t>(frames)}};
    for (int32_t channel = 0; channel < output.channels; ++channel)
        buffer.planes.channels[channel] = samplesOf(*buffer.block).data() + channel * frames;
    return buffer;
}

/// Enough for what the pending input and the filter can give, up to a full chunk. Always taking that much would cost
/// more, in fresh pages, than opening the file does.
CSampleRateConverter::Buffer CSampleRateConverter::getRoomForPending() const
{
    constexpr int64_t margin = 2 * Resampler::filterSize; // The filter's length counts at the lower of the two rates.
    // The margin is added once at the input rate and once at the output rate, so it suffices
    // whichever is lower. Its 64 bits also widen the product: 96000 frames times 48000 would
    // overflow 32.
    const int64_t frames = (pending.planes.frames + margin) * output.sampleRate / input.sampleRate + margin;
    return getBuffer(std::min<int64_t>(frames, maxFramesPerChunk));
}

P<IMemoryBlock> CSampleRateConverter::makeSecondOfSilence() const
{
    P<IMemoryBlock> block = getBlock(int64_t{input.getFrameSize()} * input.sampleRate);
    block->fill(input.bytesPerSample == 1 ? unsignedSilence : 0);
    return block;
}

/// Null for a sample width that it does not know.
P<IMemoryBlock> CSampleRateConverter::toShortSamples(const uint8_t* data, int32_t size) const
{
    const int32_t width = input.bytesPerSample;
    if (width < 1 || width > 4)
        return nullptr;

    // The division drops an incomplete last sample: 7 bytes of 3-byte samples give 2.
    P<IMemoryBlock> block = getBlock(int64_t{size / width} * shortSize);
    const std::span<int16_t> samples = samplesOf(*block);
    if (width == 1) {
        // Byte 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        std::transform(data, data + size, samples.begin(), [](uint8_t byte) { return (byte - unsignedSilence) * 256; });
    } else if (width == shortSize) {
        std::copy_n(data, samples.size_bytes(), block->getData());
    } else {
        // Little-endian samples end with their most significant bytes, so the upper two start at
        // offset 1 of 3 or 2 of 4. Those addresses can be odd, hence memcpy.
        const uint8_t* upperBytes = data + width - shortSize;
        for (size_t i = 0; i < samples.size(); ++i)
            std::memcpy(&samples[i], upperBytes + i * width, shortSize);
    }
    return block;
}

const CSampleRateConverter::CChannelConverter& CSampleRateConverter::selectChannelConverter(int32_t acmod) const
{
    // The exact layout is tried first. Three channels in mode 4 have their own converter to six,
    // but to stereo they fall back on the default one.
    for (const int32_t wanted : {acmod, defaultAcmod}) {
        for (const P<CChannelConverter>& converter : channelConverters) {
            if (converter->getInChannels() == input.channels && converter->getOutChannels() == output.channels &&
                converter->getAcmod() == wanted)
                return *converter;
        }
    }
    throw CError(formatString(L"CSampleRateConverter: no suitable ChannelConversion found for %d -> %d"_s,
                              input.channels, output.channels));
}

/// Adds the input, mapped onto the output channels, to what is pending.
void CSampleRateConverter::convertChannels(const uint8_t* data, int32_t size, int32_t acmod)
{
    const P<IMemoryBlock> widened = toShortSamples(data, size);
    if (!widened)
        throw CError(formatString(L"CSampleRateConverter: could not convert samples to short SrcBytesPerSample %d"_s,
                                  input.bytesPerSample));
    const CChannelConverter& channelConverter = selectChannelConverter(acmod);
    // The frame size cannot be 0 here, as the width and the channel count have both been matched
    // above. An incomplete last frame is dropped.
    const int32_t frames = size / input.getFrameSize();
    if (frames <= 0)
        return;

    std::array<const int16_t*, maxChannels> interleaved{};
    for (int32_t channel = 0; channel < input.channels; ++channel)
        interleaved[channel] = &samplesOf(*widened)[channel];

    const Planes& carried = pending.planes;
    Buffer joined = getBuffer(int64_t{carried.frames} + frames);
    for (int32_t channel = 0; channel < output.channels; ++channel)
        std::copy_n(carried.channels[channel], carried.frames, joined.planes.channels[channel]);
    channelConverter.convert(frames, interleaved, input.channels * shortSize,
                             joined.planes.after(carried.frames).channels);
    // The old block has to live until here, because carried refers into it. If anything above
    // throws, the pending input is still intact.
    pending = std::move(joined);
}

P<IAudioChunk> CSampleRateConverter::resample()
{
    // Made on first use, and again once finish has dropped it.
    if (!resampler)
        resampler.emplace(output.sampleRate, input.sampleRate, output.channels);

    const Buffer room = getRoomForPending();
    const auto [consumed, produced] = resampler->resample(room.planes, pending.planes);
    // Consumed frames are only stepped over; the next convertChannels copies what is left into a
    // new block.
    pending.planes = pending.planes.after(consumed);
    return makeChunk(room.planes, produced);
}

/// Packs the resampled frames, and moves the clock past them.
P<IAudioChunk> CSampleRateConverter::makeChunk(const Planes& resampled, int32_t frames)
{
    P<IMemoryBlock> block = getBlock(int64_t{frames} * output.getFrameSize());
    const size_t step = planar ? 1 : output.channels;
    for (int32_t channel = 0; channel < output.channels && frames > 0; ++channel) {
        const std::span<const int16_t> samples(resampled.channels[channel], frames);
        // With 100 stereo frames, channel 1 starts at place 100 with step 1 when planar, and at
        // place 1 with step 2 when interleaved.
        const size_t first = planar ? channel * frames : channel;
        if (output.bytesPerSample == 1)
            scatter(samples, block->getData() + first, step, toUnsigned8);
        else
            scatter(samples, samplesOf(*block).data() + first, step, std::identity{});
    }

    // Dividing the total count, rather than adding up chunk lengths, keeps rounding errors from
    // piling up. At 48000 Hz, a chunk that follows 24000 frames starts 0.5 seconds after the reset
    // time. The count moves only afterwards, since the time belongs to the chunk's first frame.
    const double time = resetTime + static_cast<double>(outputFrameCount) / output.sampleRate;
    outputFrameCount += frames;
    return makeObject<CAudioChunk>(time, std::move(block));
}

} // namespace vexa::samplerateconverter
