#pragma once

#include "audio/CAudioChunk.h"
#include "audio/PcmFormat.h"
#include "audio/resample/Resampler.h"
#include "foundation/memory/IMemoryManager.h"

#include <optional>
#include <vector>

namespace vexa::samplerateconverter {

/// The layout that a channel count has unless an A/52 audio coding mode says otherwise.
constexpr int32_t defaultAcmod = -1;

/// Turns blocks of interleaved PCM into chunks of another rate, channel count and sample width: it widens the samples
/// to 16 bits, maps the channels, resamples each on its own and packs them. For one thread at a time.
class CSampleRateConverter final : public CObject {
public:
    class CChannelConverter;

    /// Input samples have 1 to 4 bytes, output samples 1 or 2. Without a memory manager it makes one of its own.
    /// Planar output has channel after channel instead of frame after frame.
    CSampleRateConverter(const audio::PcmFormat& input, const audio::PcmFormat& output, P<IMemoryManager> memoryManager,
                         bool planar = false);
    ~CSampleRateConverter() override;

    /// Converts the block's whole frames; no data stands for one second of silence. The chunk may be empty, and holds
    /// at most 96000 frames: input that would give more waits, and leads the next call's.
    /// Raises `CError`, changing nothing, for a sample width or a pair of channel counts that it cannot convert.
    P<audio::IAudioChunk> process(const void* data, int32_t size, int32_t acmod = defaultAcmod);

    /// A chunk of the input that is waiting, or null when there is none. A caller that asks for these before it
    /// brings more input keeps the converter's memory bounded, however low the input rate.
    P<audio::IAudioChunk> drain();

    /// At the end of the input: the remaining chunks one by one, the filter's tail included, and then null.
    P<audio::IAudioChunk> finish();

    /// The next chunk starts at this time. Only the clock changes.
    void reset(double seconds);

private:
    /// Planes for the output channels, and the block in which they lie.
    struct Buffer {
        P<IMemoryBlock> block;
        Planes planes;
    };

    P<IMemoryBlock> getBlock(int64_t size) const;
    Buffer getBuffer(int64_t frames) const;
    Buffer getRoomForPending() const;
    P<IMemoryBlock> makeSecondOfSilence() const;
    P<IMemoryBlock> toShortSamples(const uint8_t* data, int32_t size) const;
    const CChannelConverter& selectChannelConverter(int32_t acmod) const;
    void convertChannels(const uint8_t* data, int32_t size, int32_t acmod);
    P<audio::IAudioChunk> resample();
    P<audio::IAudioChunk> makeChunk(const Planes& resampled, int32_t frames);

    const audio::PcmFormat input;
    const audio::PcmFormat output;
    const P<IMemoryManager> memoryManager;
    const bool planar;
    const std::vector<P<CChannelConverter>> channelConverters;

    std::optional<Resampler> resampler; ///< Lasts from the first input to the end of the signal.
    Buffer pending;                     ///< What the resampler has yet to consume.

    double resetTime = 0.0;
    uint32_t outputFrameCount = 0;
};

} // namespace vexa::samplerateconverter
