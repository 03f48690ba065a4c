// The DLL, fed damaged Ogg files whose pages still carry the right checksums, so that the damage reaches the decoder.

#include "tests/mutation/MutationRun.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Sounds.h"
#include "tests/support/heap/GuardedHeap.h"
#include "tools/Footprint.h"
#include "tools/Plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

using namespace support;

namespace {

constexpr uint32_t chunk = 65536;
// In bytes: 4194304, or 64 full chunks, which is about 24 seconds of 44100 Hz stereo at 4 bytes a
// frame.
constexpr int64_t readLimit = 4 << 20; // A rate of 1 makes a few frames into minutes.

std::string readFile(const std::wstring& path)
{
    std::ifstream file{std::filesystem::path{path}, std::ios::binary};
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// The same file with a header that claims another number of channels.
std::string withChannels(std::string ogg, uint8_t channels)
{
    // The packet type and "vorbis" take 7 bytes and the version 4, so the channel count is the
    // byte at 11. The search result is not checked: the file must contain that header.
    constexpr size_t channelsOffset = 11; // In the identification header.
    ogg[ogg.find("\x01vorbis") + channelsOffset] = static_cast<char>(channels);
    mendChecksums(ogg);
    return ogg;
}

std::vector<std::string> oggSamples()
{
    const std::string stereo = encodeTones(44100, 2, 3000);
    return {stereo,
            encodeTones(48000, 1, 2000),
            encodeTones(22050, 6, 1200),
            encodeTones(8000, 8, 800),
            encodeTones(11025, 255, 64),
            encodeTones(44100, 2, 1000, 1) + encodeTones(32000, 1, 1000, 2),
            withRate(stereo, 1),
            withRate(stereo, 2),
            withRate(stereo, 2147483647),
            withRate(stereo, 0),
            withChannels(stereo, 255),
            withChannels(stereo, 0),
            readFile(BEXO_SOURCE_DIR L"/docs/chime.ogg")};
}

// The last two words hold a zero byte and so need their length given; from the literal alone they
// would end after "OggS".
const std::vector<std::string> oggWords = {"OggS",
                                           "\x01vorbis",
                                           "\x03vorbis",
                                           "\x05vorbis",
                                           "BCV",
                                           "\xFF\xFF\xFF\x7F",
                                           std::string("OggS\0\x02", 6),
                                           std::string("OggS\0\x04", 6)};

/// Every answer must be success or the plain failure, and every success must be 44100 Hz stereo.
void readDamaged(IQXRAudioStream& stream)
{
    const auto expectAnswer = [](HRESULT status) { EXPECT_TRUE(status == S_OK || status == E_FAIL) << status; };
    int64_t value = 0;
    expectAnswer(stream.getDuration(&value));
    expectAnswer(stream.getLength(&value));

    std::vector<char> buffer(chunk);
    AudioFormat format{};
    uint32_t count = 1;
    for (int64_t total = 0; count > 0 && total < readLimit; total += count) {
        // Cleared before each read, so that a read which succeeds without setting it ends the loop
        // instead of counting the last chunk again.
        count = 0;
        const HRESULT status = stream.read(buffer.data(), chunk, &count, &format);
        expectAnswer(status);
        if (status != S_OK)
            break;
        ASSERT_LE(count, chunk);
        EXPECT_EQ(count % 4, 0u);
        // This also holds for a successful read of 0 bytes, so a stream that ends at once must
        // still fill in its format.
        ASSERT_EQ(std::tie(format.channels, format.bitsPerSample, format.sampleRate), std::tuple(2u, 16u, 44100u));
    }
    // These calls are made even when the loop stopped at a failure: a stream that has failed must
    // go on answering properly. Only an ASSERT above skips them, as it leaves the function.
    expectAnswer(stream.rewind());
    expectAnswer(stream.skip(&count, &format));
    expectAnswer(stream.read(buffer.data(), chunk, &count, &format));
    int32_t flag = 0;
    expectAnswer(stream.isEndOfStream(&flag));
    expectAnswer(stream.hasFailed(&flag));
}

} // namespace

TEST(Mutation, PluginDecodesDamagedFilesOrFails)
{
    const std::vector<std::string> samples = oggSamples();
    const ScratchFolder folder;
    const std::wstring path = folder.path(L"damaged.ogg");
    const auto visit = [&](const MutationPlan& plan) {
        const host::Plugin plugin;
        runMutations("ogg",
                     {samples, oggWords,
                      [&](const std::string& input) {
                          // The run has already saved the input as it was before this step, so the
                          // kept file still has its old checksums. To replay it, mend them first,
                          // as here.
                          std::string ogg = input;
                          mendChecksums(ogg);
                          folder.write(L"damaged.ogg", ogg);
                          HRESULT status = S_OK;
                          const host::Ref<IQXRAudioStream> stream = plugin.open(path, &status);
                          if (stream)
                              readDamaged(*stream);
                          else
                              EXPECT_EQ(status, E_FAIL);
                      }},
                     plan);
        guarded_heap::checkFreedBlocks();
    };

    // What the library keeps after its first unload, Windows kept for it; only growth beyond that is a leak.
    visit({0, 1});
    const host::Footprint before;
    visit(planMutations());
    const host::Footprint after;
    EXPECT_EQ(after, before);
}
