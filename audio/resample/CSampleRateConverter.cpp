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

CSampleRateConverter::~CSampleRateConverter() = default;

P<IAudioChunk> CSampleRateConverter::process(const void* data, int32_t size, int32_t acmod)
{
    if (data && size != 0) {
        convertChannels(static_cast<const uint8_t*>(data), size, acmod);
    } else {
        const P<IMemoryBlock> silence = makeSecondOfSilence();
        convertChannels(silence->getConstData(), silence->getSize(), acmod);
    }
    return resample(/*inputHasEnded*/ false);
}

P<IAudioChunk> CSampleRateConverter::drain()
{
    return lanes.empty() || lanes.front().getWaiting().empty() ? nullptr : resample(/*inputHasEnded*/ false);
}

P<IAudioChunk> CSampleRateConverter::finish()
{
    if (lanes.empty())
        return nullptr;
    if (P<IAudioChunk> chunk = drain())
        return chunk;

    const P<IAudioChunk> tail = resample(/*inputHasEnded*/ true);
    if (tail->getSize() < maxFramesPerChunk * output.getFrameSize())
        lanes.clear(); // Whatever comes next is a new signal.
    return tail;
}

void CSampleRateConverter::reset(double seconds)
{
    resetTime = seconds;
    outputFrameCount = 0;
}

std::span<const int16_t> CSampleRateConverter::Lane::getWaiting() const
{
    return pending ? samplesOf(*pending).subspan(consumed) : std::span<int16_t>{};
}

P<IMemoryBlock> CSampleRateConverter::getBlock(int64_t size) const
{
    if (size > INT32_MAX)
        throw std::bad_alloc{};
    return memoryManager->getBlock(static_cast<int32_t>(size));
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

    P<IMemoryBlock> block = getBlock(int64_t{size / width} * shortSize);
    const std::span<int16_t> samples = samplesOf(*block);
    if (width == 1) {
        std::transform(data, data + size, samples.begin(), [](uint8_t byte) { return (byte - unsignedSilence) * 256; });
    } else if (width == shortSize) {
        std::copy_n(data, samples.size_bytes(), block->getData());
    } else {
        const uint8_t* upperBytes = data + width - shortSize;
        for (size_t i = 0; i < samples.size(); ++i)
            std::memcpy(&samples[i], upperBytes + i * width, shortSize);
    }
    return block;
}

const CSampleRateConverter::CChannelConverter& CSampleRateConverter::selectChannelConverter(int32_t acmod) const
{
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

/// Gives every lane a new pending block: what was waiting in its last one, followed by its share of this input.
void CSampleRateConverter::convertChannels(const uint8_t* data, int32_t size, int32_t acmod)
{
    const P<IMemoryBlock> widened = toShortSamples(data, size);
    if (!widened)
        throw CError(formatString(L"CSampleRateConverter: could not convert samples to short SrcBytesPerSample %d"_s,
                                  input.bytesPerSample));
    const CChannelConverter& channelConverter = selectChannelConverter(acmod);
    if (lanes.empty())
        createLanes();

    const int32_t frames = size / input.getFrameSize();
    if (frames <= 0)
        return;

    std::array<const int16_t*, maxChannels> from{};
    for (int32_t channel = 0; channel < input.channels; ++channel)
        from[channel] = &samplesOf(*widened)[channel];

    std::array<P<IMemoryBlock>, maxChannels> blocks;
    std::array<int16_t*, maxChannels> to{};
    for (size_t channel = 0; channel < lanes.size(); ++channel) {
        const std::span<const int16_t> waiting = lanes[channel].getWaiting();
        blocks[channel] = getBlock((std::ssize(waiting) + int64_t{frames}) * shortSize);
        to[channel] = std::ranges::copy(waiting, samplesOf(*blocks[channel]).data()).out;
    }

    channelConverter.convert(frames, from, input.channels * shortSize, to);
    for (size_t channel = 0; channel < lanes.size(); ++channel) {
        lanes[channel].pending = std::move(blocks[channel]);
        lanes[channel].consumed = 0;
    }
}

void CSampleRateConverter::createLanes()
{
    std::vector<Lane> created;
    for (int32_t channel = 0; channel < output.channels; ++channel)
        created.push_back({Resampler{output.sampleRate, input.sampleRate}, getBlock(maxFramesPerChunk * shortSize)});
    lanes = std::move(created);
}

P<IAudioChunk> CSampleRateConverter::resample(bool inputHasEnded)
{
    int32_t frames = 0;
    for (Lane& lane : lanes) {
        const std::span<int16_t> room = samplesOf(*lane.resampled);
        if (inputHasEnded) {
            frames = lane.resampler.flush(room);
        } else {
            const auto [consumed, produced] = lane.resampler.resample(room, lane.getWaiting());
            lane.consumed += consumed;
            frames = produced;
        }
    }

    const double time = resetTime + static_cast<double>(outputFrameCount) / output.sampleRate;
    outputFrameCount += frames;
    return makeObject<CAudioChunk>(time, pack(frames));
}

P<IMemoryBlock> CSampleRateConverter::pack(int32_t frames) const
{
    P<IMemoryBlock> block = getBlock(int64_t{frames} * output.getFrameSize());
    const size_t step = planar ? 1 : lanes.size();
    for (size_t channel = 0; channel < lanes.size() && frames > 0; ++channel) {
        const std::span<const int16_t> samples = samplesOf(*lanes[channel].resampled).first(frames);
        const size_t first = planar ? channel * frames : channel;
        if (output.bytesPerSample == 1)
            scatter(samples, block->getData() + first, step, toUnsigned8);
        else
            scatter(samples, samplesOf(*block).data() + first, step, std::identity{});
    }
    return block;
}

} // namespace vexa::samplerateconverter
