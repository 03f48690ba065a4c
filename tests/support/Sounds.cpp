/*
 * Makes Ogg Vorbis files of steady tones, damages or rewrites them at byte level, and measures
 * tones in decoded PCM. Encoding runs through libvorbis, which turns samples into packets, and
 * libogg, which packs those into pages. The functions that edit a finished file find its pages by
 * their "OggS" mark and recompute the checksums afterwards, since a decoder would otherwise drop
 * the changed pages. The tones' pitch and amplitude come from the header, so that a test can
 * compare them with what amplitudeAt finds.
 */
#include "tests/support/Sounds.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace support {
namespace {

constexpr double turn = 2 * std::numbers::pi;

// The constructor writes the three headers, addTones then takes the sound in order, and a last
// call with a count of 0 completes `file`.
class Encoder {
public:
    Encoder(int rate, int channels, int serial)
    {
        vorbis_info_init(&info);
        int coupled = 0; // Coupling would let one channel's tone seep into another.
        // Coupling has to be set between these two setup calls, as the last one fixes the
        // encoder's settings.
        if (vorbis_encode_setup_vbr(&info, channels, rate, 0.4f) != 0 ||
            vorbis_encode_ctl(&info, OV_ECTL_COUPLING_SET, &coupled) != 0 || vorbis_encode_setup_init(&info) != 0)
            throw std::invalid_argument("Vorbis cannot encode this format");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);

        vorbis_comment comment{};
        ogg_packet headers[3];
        vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&stream, &header);
        // Flushing, unlike pageout, leaves nothing waiting, so the audio begins on a page of its
        // own as Vorbis requires.
        takePages(ogg_stream_flush_fill);
    }

    ~Encoder()
    {
        // Taken down in the reverse order of setup, since the block refers to the dsp state and
        // that to the info.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_info_clear(&info);
    }

    /// A count of 0 ends the stream.
    void addTones(int first, int count)
    {
        float** buffers = vorbis_analysis_buffer(&dsp, count);
        for (int channel = 0; channel < info.channels; ++channel) {
            const double step = turn * toneOf(channel) / static_cast<double>(info.rate);
            // Counting from `first` keeps the phase running from one call to the next; starting at
            // 0 each time would put a click at the joins. The encoder takes floats from -1 to 1,
            // so 3000 becomes about 0.092.
            for (int i = 0; i < count; ++i)
                buffers[channel][i] = static_cast<float>(toneAmplitude / 32768 * std::sin(step * (first + i)));
        }
        // A count of 0 tells libvorbis that the sound is over. The loop below then drains what it
        // held back, and the end mark on the last packet makes libogg give out the last page even
        // if it is short.
        vorbis_analysis_wrote(&dsp, count);

        for (ogg_packet packet; vorbis_analysis_blockout(&dsp, &block) == 1;) {
            // The packet can be taken straight from the block because plain VBR uses no bitrate
            // management.
            vorbis_analysis(&block, &packet);
            ogg_stream_packetin(&stream, &packet);
            takePages(ogg_stream_pageout_fill);
        }
    }

    std::string file;

private:
    // `take` is libogg's flush or its pageout, which share a signature. The page points into the
    // stream's own memory, so it is copied before the next call.
    void takePages(int (*take)(ogg_stream_state*, ogg_page*, int))
    {
        constexpr int pageSize = 512; // Small, so that a short file has several pages to lose.
        for (ogg_page page; take(&stream, &page, pageSize);) {
            file.append(reinterpret_cast<char*>(page.header), page.header_len);
            file.append(reinterpret_cast<char*>(page.body), page.body_len);
        }
    }

    vorbis_info info;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
};

} // namespace

std::string encodeTones(int rate, int channels, int frames, int serial)
{
    constexpr int step = 4096;
    Encoder encoder{rate, channels, serial};
    // 10000 frames go in as 4096, 4096 and 1808.
    for (int first = 0; first < frames; first += step)
        encoder.addTones(first, std::min(step, frames - first));
    encoder.addTones(frames, 0);
    return encoder.file;
}

void mendChecksums(std::string& ogg)
{
    constexpr size_t fixedHeaderSize = 27;
    for (size_t at = 0; (at = ogg.find("OggS", at)) != ogg.npos && at + fixedHeaderSize <= ogg.size(); ++at) {
        auto* header = reinterpret_cast<unsigned char*>(&ogg[at]);
        // The last fixed byte counts the segments, whose sizes follow, one byte each. Two segments
        // of 255 and 10 give a header of 29 bytes and a body of 265.
        const size_t headerSize = fixedHeaderSize + header[fixedHeaderSize - 1];
        size_t bodySize = 0;
        for (size_t i = fixedHeaderSize; i < headerSize && at + i < ogg.size(); ++i)
            bodySize += header[i];
        // A page cut off by the end of the file keeps its old checksum, as its full body is not
        // there to sum.
        if (at + headerSize + bodySize > ogg.size())
            continue;

        ogg_page page{header, static_cast<long>(headerSize), header + headerSize, static_cast<long>(bodySize)};
        ogg_page_checksum_set(&page);
    }
}

size_t setupHeaderSize(std::string_view ogg)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(ogg.size())), ogg.data(), ogg.size());
    ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));

    ogg_page page;
    ogg_stream_state stream;
    ogg_packet packet;
    int packets = 0;
    long size = 0;
    for (bool first = true; size == 0 && ogg_sync_pageout(&sync, &page) == 1; first = false) {
        if (first)
            ogg_stream_init(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        // One page may complete several packets, and a packet may span pages, so the count runs on
        // across both loops.
        while (size == 0 && ogg_stream_packetout(&stream, &packet) == 1)
            if (++packets == 3)
                size = packet.bytes;
    }
    // A counted packet proves that the stream was initialised, without which it must not be
    // cleared.
    if (packets > 0)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    if (size == 0)
        throw std::invalid_argument("no setup header");
    return static_cast<size_t>(size);
}

void zeroInSetupHeader(std::string& ogg, size_t from, size_t offset, size_t count)
{
    constexpr size_t fixedHeaderSize = 27;
    // A type byte of 5 and "vorbis" open the setup header. `offset` counts from that type byte.
    const size_t start = ogg.find("\x05vorbis", from);
    if (start == ogg.npos)
        throw std::invalid_argument("no setup header");

    // The header goes on from page to page: its bytes are those of the pages' bodies from where it begins.
    for (size_t page = ogg.rfind("OggS", start); count > 0 && page + fixedHeaderSize < ogg.size();) {
        const auto* header = reinterpret_cast<const unsigned char*>(&ogg[page]);
        const size_t body = page + fixedHeaderSize + header[fixedHeaderSize - 1];
        size_t end = body;
        for (size_t i = fixedHeaderSize; page + i < body; ++i)
            end += header[i];
        // Starting at `start` skips an earlier packet on the first page. `offset` and `count`
        // carry over to the next page, but nothing stops at the header's end, so their sum must
        // stay within setupHeaderSize.
        for (size_t at = std::max(start, body); at < std::min(end, ogg.size()) && count > 0; ++at) {
            if (offset > 0) {
                --offset;
            } else {
                ogg[at] = 0;
                --count;
            }
        }
        page = end;
    }
    mendChecksums(ogg);
}

std::string chainOf(std::string_view ogg, int links)
{
    constexpr size_t serialOffset = 14; // In every page's header.
    std::string chain;
    chain.reserve(ogg.size() * links);
    for (uint32_t serial = 1; serial <= static_cast<uint32_t>(links); ++serial) {
        std::string link{ogg};
        // The serial number stands in each page, so all pages of a link must change together.
        // Three links get the numbers 1, 2 and 3.
        for (size_t at = 0; (at = link.find("OggS", at)) != link.npos; ++at)
            std::memcpy(&link[at + serialOffset], &serial, sizeof serial);
        mendChecksums(link);
        chain += link;
    }
    return chain;
}

std::string withRate(std::string ogg, uint32_t rate)
{
    // One type byte, six of "vorbis", four of version and one of channels come before the rate.
    // Only the first such header in the file is changed.
    constexpr size_t rateOffset = 12; // In the identification header.
    std::memcpy(&ogg[ogg.find("\x01vorbis") + rateOffset], &rate, sizeof rate);
    mendChecksums(ogg);
    return ogg;
}

std::span<const int16_t> samplesIn(std::string_view pcm)
{
    // A view, not a copy: the bytes of `pcm` must outlive it. An odd last byte is left out.
    return {reinterpret_cast<const int16_t*>(pcm.data()), pcm.size() / sizeof(int16_t)};
}

double amplitudeAt(double frequency, std::string_view pcm, int side)
{
    const std::span<const int16_t> samples = samplesIn(pcm);
    const std::complex<double> step = std::polar(1.0, turn * frequency / 44100);
    std::complex<double> sum, phase = 1;
    // Samples of the two sides alternate, hence the step of 2. Turning each by the frequency's
    // phase makes a matching tone add up, while others largely cancel.
    for (size_t i = side; i < samples.size(); i += 2, phase *= step)
        sum += phase * static_cast<double>(samples[i]);
    // A tone of amplitude A over n frames sums to about A * n / 2, and there are 2n samples, so
    // the factor 4 gives back A. With 3000 over 44100 frames: 4 * 66150000 / 88200 = 3000. Empty
    // PCM gives NaN.
    return 4 * std::abs(sum) / static_cast<double>(samples.size());
}

} // namespace support
