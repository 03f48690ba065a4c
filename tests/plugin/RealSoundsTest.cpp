// Debian's desktop sounds, against what the reference decoder made of them when this program was built.

#include "tests/plugin/PluginTest.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using support::samplesIn;
using RealSounds = PluginTest;

namespace {

// The defaults are the format that read() insists on, so decoded output needs only its pcm set;
// readWav() overwrites them.
struct Sound {
    uint16_t channels = 2;
    uint32_t rate = 44100;
    std::string pcm;

    // One channel of the interleaved samples: of two, side(1) takes samples 1, 3, 5 and so on. The
    // index is clamped to the last channel, so a mono sound gives its only channel for both sides.
    std::vector<double> side(size_t index) const
    {
        const auto samples = samplesIn(pcm);
        std::vector<double> result;
        for (size_t i = std::min<size_t>(index, channels - 1); i < samples.size(); i += channels)
            result.push_back(samples[i]);
        return result;
    }
};

Sound readWav(const std::filesystem::path& path)
{
    std::ifstream in{path, std::ios::binary};
    const std::string file{std::istreambuf_iterator<char>{in}, {}};
    // The samples are taken to start right after a 44-byte header, with the channel count at byte
    // 22 and the rate at 24. A file shorter than 44 bytes makes substr throw.
    Sound sound{.pcm = file.substr(44)};
    std::memcpy(&sound.channels, &file[22], sizeof sound.channels);
    std::memcpy(&sound.rate, &file[24], sizeof sound.rate);
    return sound;
}

void expectSameSamples(std::string_view pcm, std::string_view reference)
{
    // The sizes must match first; a mismatch ends this function, but the caller goes on with its
    // next sound.
    ASSERT_EQ(pcm.size(), reference.size());
    EXPECT_TRUE(std::ranges::equal(samplesIn(pcm), samplesIn(reference), [](int a, int b) { return abs(a - b) <= 1; }));
}

/// Lays our signal over the reference, interpolated to our rate. They stay in step only if the pitch is right.
void expectSameWave(const std::vector<double>& ours, const std::vector<double>& reference, double referenceRate)
{
    double ourEnergy = 0, referenceEnergy = 0, agreement = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        // Where our sample i falls in the reference: at 22050 Hz, sample 3 falls at 1.5, halfway
        // between reference samples 1 and 2.
        const double place = static_cast<double>(i) * referenceRate / 44100;
        const auto before = static_cast<size_t>(place);
        if (before + 1 >= reference.size())
            break;
        const double expected =
            std::lerp(reference[before], reference[before + 1], place - static_cast<double>(before));
        ourEnergy += ours[i] * ours[i];
        referenceEnergy += expected * expected;
        agreement += ours[i] * expected;
    }
    // Normalised correlation: 1 for the same shape at whatever volume, near 0 once the waves drift
    // apart. Since it ignores volume, loudness is compared separately below.
    EXPECT_GT(agreement / std::sqrt(ourEnergy * referenceEnergy), 0.95);

    const auto loudness = [](const std::vector<double>& signal) {
        double energy = 0;
        for (const double sample : signal)
            energy += sample * sample;
        return 10 * std::log10(energy / static_cast<double>(signal.size()));
    };
    // Loudness is a mean over the samples, so signals of different lengths and rates compare
    // directly.
    EXPECT_NEAR(loudness(ours), loudness(reference), 0.5) << "dB";
}

} // namespace

TEST_F(RealSounds, DecodeAsTheReferenceDecoderHasThem)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator{"Z:" BEXO_SOUNDS_DIR}) {
        std::filesystem::path path = entry.path();
        if (path.extension() != ".ogg")
            continue;
        SCOPED_TRACE(path.filename().string());
        ++count;

        const Stream stream = plugin.open(path.wstring());
        ASSERT_TRUE(stream);
        const Sound ours{.pcm = readToEnd(*stream)};
        // replace_extension changes path itself, so the sound has to be opened before this.
        const Sound reference = readWav(path.replace_extension(".wav"));

        // The tolerance is 2 ms of sound: 176400 * 0.002 = 352.8 bytes, or 88 whole frames.
        EXPECT_NEAR(ours.pcm.size(), ask(*stream, &IQXRAudioStream::getLength), bytesPerSecond * 0.002);
        if (reference.rate == 44100 && reference.channels == 2) {
            expectSameSamples(ours.pcm, reference.pcm);
        } else {
            for (const size_t side : {0, 1})
                expectSameWave(ours.side(side), reference.side(side), reference.rate);
        }
    }
    // Without this count, a folder with no sounds in it would pass.
    EXPECT_EQ(count, 27);
}
