#pragma once

#include "audio/resample/Planes.h"

#include <cstdint>
#include <memory>

struct SwrContext;

namespace vexa::samplerateconverter {

/// libswresample's polyphase resampler. Successive calls make one signal. Each channel is resampled on its own, but all
/// share the filter, which takes longer to compute than a file takes to open.
class Resampler {
public:
    static constexpr int filterSize = 16;

    struct Progress {
        int32_t consumed;
        int32_t produced;
    };

    /// Raises `CError` when the library refuses the rates.
    Resampler(int32_t outputRate, int32_t inputRate, int32_t channels);

    /// Consumes no more of the source than the destination has room for; the rest must lead the next call's source.
    Progress resample(Planes destination, Planes source);

    /// Ends the signal and gives what the filter still holds. There is more to come only if the destination is full.
    int32_t flush(Planes destination);

private:
    struct Close {
        void operator()(SwrContext* context) const;
    };

    int32_t outputRate;
    int32_t inputRate;
    std::unique_ptr<SwrContext, Close> context;
};

} // namespace vexa::samplerateconverter
