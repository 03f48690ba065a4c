#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vexa::samplerateconverter {

/// No channel converter reads or writes more.
constexpr size_t maxChannels = 8;

/// A run of 16-bit frames with each channel in a buffer of its own. It owns nothing.
struct Planes {
    std::array<int16_t*, maxChannels> channels{};
    int32_t frames = 0;

    /// What remains behind the first `count` frames.
    Planes after(int32_t count) const
    {
        Planes rest{channels, frames - count};
        for (int16_t*& samples : rest.channels)
            samples = samples ? samples + count : nullptr;
        return rest;
    }
};

} // namespace vexa::samplerateconverter
