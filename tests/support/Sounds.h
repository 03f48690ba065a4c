#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace support {

/// Each channel of a made sound has a steady tone of its own, at this amplitude.
constexpr double toneAmplitude = 3000;

constexpr double toneOf(int channel)
{
    return 400.0 + 300.0 * channel;
}

/// An Ogg Vorbis file of tones. Files with different serial numbers can be joined into a chain.
std::string encodeTones(int rate, int channels, int frames, int serial = 1);

/// Gives every whole page its right checksum again, so that damage to it reaches the decoder.
void mendChecksums(std::string& ogg);

/// The size of the setup header, the third of a Vorbis stream's headers, of the stream that `ogg` begins with.
size_t setupHeaderSize(std::string_view ogg);

/// Zeroes `count` bytes of the setup header of the stream that begins at `from`, `offset` bytes into it, and mends
/// the checksums, so that the damage reaches the decoder.
void zeroInSetupHeader(std::string& ogg, size_t from, size_t offset, size_t count);

/// A file repeated as every link of a chain, each with a serial number of its own.
std::string chainOf(std::string_view ogg, int links);

/// The same file with a header that claims another sample rate.
std::string withRate(std::string ogg, uint32_t rate);

std::span<const int16_t> samplesIn(std::string_view pcm);

/// How strongly a frequency sounds on one side (0 or 1) of 44100 Hz stereo PCM.
double amplitudeAt(double frequency, std::string_view pcm, int side);

} // namespace support
