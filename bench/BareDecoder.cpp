/*
 * Decodes an Ogg Vorbis file with libvorbisfile and passes it through libswresample unless its
 * rate is 44100 Hz already. The constructor opens the file and sets up the resampler, and read()
 * then pulls blocks through both into local buffers that the next block overwrites.
 */
#include "bench/BareDecoder.h"

#include <stdexcept>

extern "C" {
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace bench {

BareDecoder::BareDecoder(const std::wstring& path)
{
    std::FILE* stream = _wfopen(path.c_str(), L"rb");
    if (!stream || ov_open(stream, &file, nullptr, 0) != 0)
        throw std::runtime_error("a sound cannot be opened");

    const int rate = ov_info(&file, -1)->rate;
    if (rate == 44100)
        return;

    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, 44100, &stereo, AV_SAMPLE_FMT_S16, rate, 0, nullptr);
    av_set_options_string(resampler, "filter_size=16:phase_shift=10:linear_interp=0:cutoff=1", "=", ":");
    swr_init(resampler);
}

BareDecoder::~BareDecoder()
{
    // Still null for a 44100 Hz file, which swr_free accepts.
    swr_free(&resampler);
    ov_clear(&file);
}

void BareDecoder::read(int64_t wanted)
{
    constexpr int frameSize = 4;
    uint8_t decoded[4096], resampled[8192];
    for (long size; wanted > 0; wanted -= size) {
        size = ov_read(&file, reinterpret_cast<char*>(decoded), sizeof decoded, 0, 2, 1, nullptr);
        if (size <= 0)
            return;
        if (resampler) {
            const uint8_t* in = decoded;
            uint8_t* out = resampled;
            // From here `size` counts resampled bytes, so `wanted` is measured in output: 1024
            // frames at 48000 Hz become about 940, or some 3760 bytes.
            size = frameSize * swr_convert(resampler, &out, sizeof resampled / frameSize, &in, size / frameSize);
        }
    }
}

} // namespace bench
