#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct SwrContext;

namespace vexa::samplerateconverter {

/// libswresample's polyphase resampler, for one channel of 16-bit samples. Successive calls make one signal.
class Resampler {
public:
    struct Progress {
        int32_t consumed;
        int32_t produced;
    };

    /// Raises `CError` when the library refuses the rates.
    Resampler(int32_t outputRate, int32_t inputRate);

    /// Consumes no more of the source than the destination has room for; the rest must lead the next call's source.
    Progress resample(std::span<int16_t> destination, std::span<const int16_t> source);

    /// Ends the signal and gives what the filter still holds. There is more to come only if the destination is full.
    int32_t flush(std::span<int16_t> destination);

private:
    struct Close {
        void operator()(SwrContext* context) const;
    };

    int32_t outputRate;
    int32_t inputRate;
    std::unique_ptr<SwrContext, Close> context;
};

} // namespace vexa::samplerateconverter
