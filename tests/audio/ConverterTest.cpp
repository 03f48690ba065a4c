/*
 * Feeds small hand-made PCM blocks to the sample rate converter and compares what comes out, from
 * the mixing of two samples up to a whole resampled tone. Most tests keep the rate unchanged, so
 * that widths, channel layouts and mixing can be compared sample by sample. Those that change the
 * rate call process for each block and, where the whole signal matters, finish until it returns
 * null, because the converter holds samples back between calls. The last test counts heap
 * allocations.
 */
#include "audio/resample/CChannelConverter.h"
#include "foundation/errors/Errors.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BlockText.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/Sounds.h"

#include <cmath>
#include <numbers>

using namespace vexa;
using namespace vexa::audio;
using namespace vexa::samplerateconverter;
using Samples = std::vector<int16_t>;

namespace {

P<CSampleRateConverter> makeConverter(const PcmFormat& from, const PcmFormat& to, bool planar = false)
{
    return makeObject<CSampleRateConverter>(from, to, nullptr, planar);
}

std::string bytesOf(const P<IAudioChunk>& chunk)
{
    return support::bytesOf(*chunk->getMemoryBlock());
}

Samples samplesOf(const P<IAudioChunk>& chunk)
{
    // The copy lets callers pass a chunk that is only a temporary and keep the samples.
    const auto samples = audio::samplesOf(*chunk->getMemoryBlock());
    return {samples.begin(), samples.end()};
}

P<IAudioChunk> process(CSampleRateConverter& converter, std::span<const int16_t> samples, int32_t acmod = defaultAcmod)
{
    // The converter takes a length in bytes, so 100 samples are passed as 200.
    return converter.process(samples.data(), static_cast<int32_t>(samples.size_bytes()), acmod);
}

int16_t mix(int16_t destination, int16_t source, bool attenuate = false)
{
    CSampleRateConverter::CChannelConverter::mixInto(&destination, &source, 1, attenuate);
    return destination;
}

} // namespace

// Values of the same sign are bent towards the limit instead of being cut off: 20000 and 20000
// give 40000 - 20000 * 20000 / 32768 = 27793. Opposite signs simply add up. With attenuation the
// source is first taken 3 dB down, so 32767 arrives in silence as 23169, the fraction dropped.
TEST(SoftMix, SaturatesAndNeverWraps)
{
    const std::tuple<int16_t, int16_t, bool, int16_t> cases[] = {
        {20000, 20000, false, 27793},    {-20000, -20000, false, -27793}, {32767, 32767, false, 32767},
        {-32768, -32768, false, -32768}, {1000, -1000, false, 0},         {0, 32767, true, 23169},
        {0, -32768, true, -23170},       {32767, 32767, true, 32767}};
    for (const auto& [destination, source, attenuate, expected] : cases)
        EXPECT_EQ(mix(destination, source, attenuate), expected) << destination << ", " << source;
}

TEST(ChannelConverters, PutEachInputWhereItBelongs)
{
    // Powers of two, too small to saturate, so that a sum shows its terms. 3 dB down they are 1, 2, 5, 11, 22...
    const Samples frame{2, 4, 8, 16, 32, 64, 128, 200};
    // Input channels, acmod and the expected output frame, whose size is also the number of output
    // channels. The acmod decides where a channel count alone is ambiguous: of four inputs mixed
    // to two, 5 adds the last one to both sides, while 6 adds the third to the left and the fourth
    // to the right.
    const std::tuple<int32_t, int32_t, Samples> cases[] = {
        {1, -1, {2}},
        {1, -1, {2, 2}},
        {1, -1, {0, 0, 2}},
        {1, -1, {0, 0, 2, 0, 0, 0}},
        {2, -1, {6}},
        {2, -1, {2, 4}},
        {2, -1, {2, 4, 0}},
        {2, -1, {2, 4, 0, 0, 0, 0}},
        {3, -1, {14}},
        {3, -1, {2 + 5, 4 + 5}},
        {3, -1, {2, 4, 8}},
        {3, 4, {2, 4, 0, 0, 8, 8}},
        {3, -1, {2, 4, 8, 0, 0, 0}},
        {4, 5, {2 + 5 + 11, 4 + 5 + 11}},
        {4, 6, {2 + 5, 4 + 11}},
        {4, -1, {2, 4, 8, 16}},
        {4, 6, {2, 4, 0, 0, 8, 16}},
        {4, 5, {2, 4, 8, 0, 16, 16}},
        {5, -1, {2 + 5 + 11, 4 + 5 + 22}},
        {5, -1, {2, 4, 8, 0, 16, 32}},
        {6, -1, {62}},
        {6, -1, {2 + 5 + 22, 4 + 5 + 45}},
        {6, -1, {2 + 11, 4 + 22, 8}},
        {6, -1, {2, 4, 8, 16, 32, 64}},
        {8, -1, {2 + 5 + 86, 4 + 5 + 144}}, // Each side folded into its rear, 32 + 90 and 64 + 141, then 3 dB down.
        {8, -1, {2, 4, 8, 16, 32 + 90, 64 + 141}},
    };
    for (const auto& [channels, acmod, expected] : cases) {
        // The frame comes second, behind a silent one, to show that the stride is right.
        Samples input(channels), output(expected.size());
        input.insert(input.end(), frame.begin(), frame.begin() + channels);
        output.insert(output.end(), expected.begin(), expected.end());

        // Equal rates keep the comparison exact, as only the channels are converted.
        const auto converter = makeConverter({8000, channels, 2}, {8000, static_cast<int32_t>(expected.size()), 2});
        EXPECT_EQ(samplesOf(process(*converter, input, acmod)), output) << channels << " channels, acmod " << acmod;
    }
}

TEST(SampleRateConverter, WidensEveryInputWidthAndIgnoresAnIncompleteFrame)
{
    using namespace std::string_view_literals;
    // Both frames mean -32768 and 0x1200 in every width. Wider samples are little-endian and keep
    // their two upper bytes, so the 0x77 below them must vanish. One-byte samples are unsigned:
    // 0x92 is 0x12 above the middle, 0x80. The 0x77 bytes at the end are less than a frame. The sv
    // suffix matters, since the data contains zero bytes.
    for (const auto& [width, bytes] : {std::pair{1, "\x00\x92\x77"sv},
                                       {2, "\x00\x80\x00\x12\x77\x77\x77"sv},
                                       {3, "\x77\x00\x80\x77\x00\x12\x77"sv},
                                       {4, "\x77\x77\x00\x80\x77\x77\x00\x12\x77"sv}}) {
        const auto converter = makeConverter({8000, 2, width}, {8000, 2, 2});
        // The second call would come out shifted if the incomplete frame of the first were carried
        // over.
        for (int call = 0; call < 2; ++call)
            EXPECT_EQ(samplesOf(converter->process(bytes.data(), std::ssize(bytes))), (Samples{-32768, 0x1200}))
                << width;
    }
}

TEST(SampleRateConverter, PacksEightBitAndPlanarOutput)
{
    // Three stereo frames. Planar output has all left samples before all right ones. In eight bits
    // 0 becomes 0x7F and 32767 becomes 0xFE, and the small right samples 1, 2 and 3 are lost in
    // the same 0x7F.
    const Samples frames{-32768, 1, 0, 2, 32767, 3};
    EXPECT_EQ(samplesOf(process(*makeConverter({8000, 2, 2}, {8000, 2, 2}, true), frames)),
              (Samples{-32768, 0, 32767, 1, 2, 3}));
    EXPECT_EQ(bytesOf(process(*makeConverter({8000, 2, 2}, {8000, 2, 1}), frames)),
              std::string("\x00\x7F\x7F\x7F\xFE\x7F", 6));
}

TEST(SampleRateConverter, TakesNoDataForASecondOfSilence)
{
    // One-byte samples are the case to watch: silence there is 0x80, and a buffer of zero bytes
    // would come out as -32768.
    for (const int32_t width : {1, 2})
        EXPECT_EQ(samplesOf(makeConverter({8000, 1, width}, {8000, 1, 2})->process(nullptr, 0)), Samples(8000))
            << width;
}

TEST(SampleRateConverter, SaysWhatItCannotConvert)
{
    const auto complaint = [](const PcmFormat& from) {
        return support::descriptionOf<CError>([&] { process(*makeConverter(from, {44100, 2, 2}), Samples(100)); });
    };
    // Seven channels have no way down to two. The sample width is valid here, and in the next case
    // the channels are, so each message has only one cause.
    EXPECT_EQ(complaint({44100, 7, 2}), L"CSampleRateConverter: no suitable ChannelConversion found for 7 -> 2");
    EXPECT_EQ(complaint({44100, 2, 5}),
              L"CSampleRateConverter: could not convert samples to short SrcBytesPerSample 5");
}

TEST(SampleRateConverter, MakesOneSignalOfItsBlocksOnARunningClock)
{
    // One second of a 1000 Hz sine with an amplitude of 10000.
    Samples tone(16000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(10000 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / 16000));

    // The size must divide the 16000 samples evenly, because subspan may not reach past the end of
    // the tone.
    const auto convertInBlocksOf = [&](size_t size) {
        const auto converter = makeConverter({16000, 1, 2}, {44100, 2, 2});
        converter->reset(12.5);
        std::string pcm;
        const auto append = [&](const P<IAudioChunk>& chunk) {
            // Each chunk must start where the bytes so far end. A second of 44100 stereo frames of
            // two-byte samples is 176400 bytes, counted from the 12.5 given to reset.
            EXPECT_DOUBLE_EQ(chunk->getTime(), 12.5 + static_cast<double>(pcm.size()) / 176400);
            pcm += bytesOf(chunk);
        };
        for (size_t at = 0; at < tone.size(); at += size)
            append(process(*converter, std::span{tone}.subspan(at, size)));
        // Fetches what the converter still holds. Without it the result would be shorter than the
        // second that went in.
        while (const auto tail = converter->finish())
            append(tail);
        return pcm;
    };

    const std::string whole = convertInBlocksOf(16000);
    EXPECT_EQ(whole.size(), 176400u);
    EXPECT_NEAR(support::amplitudeAt(1000, whole, 1), 10000, 50);
    // Blocks of 5 samples must give the same bytes as one block of 16000, so no state may be lost
    // or rounded at a block's edge. EXPECT_TRUE keeps a mismatch from printing both signals.
    EXPECT_TRUE(convertInBlocksOf(5) == whole);
}

TEST(SampleRateConverter, KeepsWhatOneChunkCannotHoldForTheNext)
{
    // At 100 Hz the 1000 samples last ten seconds and become about 441000 frames, far more than
    // the 96000 that one chunk may hold. At least five chunks are needed.
    const auto converter = makeConverter({100, 1, 2}, {44100, 1, 2});
    size_t frames = 0;
    for (auto chunk = process(*converter, Samples(1000, 500)); chunk; chunk = converter->finish()) {
        EXPECT_LE(chunk->getSize(), 2 * 96000);
        frames += samplesOf(chunk).size();
    }
    // The tolerance is a thousandth, or ten milliseconds of sound.
    EXPECT_NEAR(frames, 441000, 441);
}

TEST(SampleRateConverter, TakesOnlyItsChunkFromTheHeapOnceWarm)
{
    const auto converter = makeConverter({48000, 2, 2}, {44100, 2, 2});
    const Samples block(1500);
    // The first calls let the converter's own buffers grow to the size that this block needs. The
    // input is built before the counter too, so that its memory is not counted.
    for (int call = 0; call < 3; ++call)
        process(*converter, block);

    const support::AllocationCounter counter;
    process(*converter, block);
    EXPECT_EQ(counter.allocations(), 1u);
}
