#include "foundation/win32/UniqueHandle.h"
#include "tests/plugin/PluginTest.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <functional>

using namespace support;
using Decoding = PluginTest;

namespace {

constexpr int left = 0, right = 1;

/// Expects each channel's tone on a side as loud as the pattern says: F full, h 3 dB down, q 6 dB down, - not at all.
void expectTones(std::string_view pcm, int side, std::string_view pattern)
{
    for (size_t channel = 0; channel < pattern.size(); ++channel) {
        const double expected = pattern[channel] == 'F'   ? 1
                                : pattern[channel] == 'h' ? std::sqrt(0.5)
                                : pattern[channel] == 'q' ? 0.5
                                                          : 0;
        EXPECT_NEAR(amplitudeAt(toneOf(static_cast<int>(channel)), pcm, side) / toneAmplitude, expected, 0.1)
            << "channel " << channel << " on side " << side;
    }
}

/// Work for a thread with the stack that Windows gives a thread by default, as a host's decoding thread may have.
struct OnTheUsualStack {
    /// Tells whether the work came to its end: Wine ends a thread that overflows its stack and lets the process go on.
    bool run()
    {
        constexpr SIZE_T usualStack = 1 << 20;
        const lumo::win32::KernelHandle thread{
            CreateThread(nullptr, usualStack, start, this, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)};
        EXPECT_TRUE(thread);
        WaitForSingleObject(thread.get(), INFINITE);
        return ended;
    }

    static DWORD WINAPI start(void* self)
    {
        static_cast<OnTheUsualStack*>(self)->work();
        static_cast<OnTheUsualStack*>(self)->ended = true;
        return 0;
    }

    std::function<void()> work;
    bool ended = false;
};

} // namespace

TEST_F(Decoding, EveryChannelSoundsOnItsOwnSide)
{
    const std::pair<std::string_view, std::string_view> layouts[] = {
        {"F", "F"},               // mono
        {"F-", "-F"},             // L R
        {"Fh-", "-hF"},           // L C R
        {"F-h-", "-F-h"},         // L R RL RR
        {"Fh-h-", "-hF-h"},       // L C R RL RR
        {"Fh-h--", "-hF-h-"},     // L C R RL RR LFE
        {"Fh-q-h--", "-hF-q-h-"}, // L C R SL SR RL RR LFE
    };
    for (const auto& [onTheLeft, onTheRight] : layouts) {
        const int channels = static_cast<int>(onTheLeft.size());
        const int rate = channels % 2 ? 44100 : 48000;
        SCOPED_TRACE(channels);
        const std::string pcm = readToEnd(*open(encodeTones(rate, channels, rate / 5)));
        EXPECT_NEAR(pcm.size(), bytesPerSecond / 5, 4);
        expectTones(pcm, left, onTheLeft);
        expectTones(pcm, right, onTheRight);
    }
}

TEST_F(Decoding, EachLinkOfAChainKeepsItsPitchAndLength)
{
    const std::pair<int, int> formats[] = {{44100, 2}, {8000, 1}, {48000, 2}, {48000, 2}, {44100, 2}, {22050, 2}};
    std::string chain;
    for (int serial = 1; const auto& [rate, channels] : formats)
        chain += encodeTones(rate, channels, rate / 5, serial++);

    const Stream stream = open(chain);
    EXPECT_NEAR(ask(*stream, &IQXRAudioStream::getDuration), 1200, 1);
    for (const auto& [rate, channels] : formats) {
        SCOPED_TRACE(rate);
        const std::string pcm = read(*stream, bytesPerSecond / 5);
        EXPECT_NEAR(pcm.size(), bytesPerSecond / 5, 16);
        expectTones(pcm, left, "F-");
        expectTones(pcm, right, channels == 1 ? "F-" : "-F");
    }
    EXPECT_LE(readToEnd(*stream).size(), 16u);
}

TEST_F(Decoding, RefusesAChainOfThousandsOfLinksOnAThreadOfTheUsualStack)
{
    // Enough links to overflow that stack, were they walked a frame of it each.
    const std::wstring path = folder.write(L"a.ogg", chainOf(encodeTones(44100, 2, 1), 8000));
    HRESULT status = S_OK;
    Stream stream;
    ASSERT_TRUE(OnTheUsualStack{[&] { stream = plugin.open(path, &status); }}.run());
    EXPECT_EQ(status, E_FAIL);
    EXPECT_FALSE(stream);
}

TEST_F(Decoding, PlaysEveryLinkOfTheLongestChainItTakes)
{
    const std::string link = encodeTones(44100, 2, 1);
    EXPECT_EQ(readToEnd(*open(chainOf(link, OV_MAX_LINKS))).size(), OV_MAX_LINKS * 4u) << "one frame of each link";

    HRESULT status = S_OK;
    EXPECT_FALSE(plugin.open(folder.write(L"b.ogg", chainOf(link, OV_MAX_LINKS + 1)), &status));
    EXPECT_EQ(status, E_FAIL);
}

TEST_F(Decoding, GivesTheSameBytesHoweverTheyAreAskedFor)
{
    for (const int rate : {44100, 32000}) {
        SCOPED_TRACE(rate);
        const Stream stream = open(encodeTones(rate, 2, rate * 5 / 4));
        const std::string whole = read(*stream, 1'000'000);
        ASSERT_NEAR(whole.size(), bytesPerSecond * 5 / 4, 4);

        for (const uint32_t step : {333, 4096, 10001}) {
            EXPECT_EQ(ask(*stream, &IQXRAudioStream::isEndOfStream), 1);
            ASSERT_EQ(stream->rewind(), S_OK);
            EXPECT_EQ(read(*stream, 0), "");
            EXPECT_TRUE(readToEnd(*stream, step) == whole) << step;
        }

        uint32_t skipped = 0;
        AudioFormat format{};
        stream->rewind();
        read(*stream, 7);
        EXPECT_EQ(stream->skip(&skipped, &format), S_OK);
        EXPECT_EQ(std::pair(skipped, format.sampleRate), std::pair(176400u, 44100u));
        EXPECT_TRUE(readToEnd(*stream) == whole.substr(7 + bytesPerSecond));
    }
}

TEST_F(Decoding, DeliversWhatIsLeftOfADamagedFile)
{
    const std::string ogg = encodeTones(44100, 2, 88200);
    const std::string whole = readToEnd(*open(ogg));

    const std::string truncated = readToEnd(*open(ogg.substr(0, ogg.size() - 1000)));
    EXPECT_GT(truncated.size(), 0u);
    EXPECT_LT(truncated.size(), whole.size());
    EXPECT_TRUE(whole.starts_with(truncated));

    std::string holed = ogg;
    holed[ogg.size() - 1500] ^= 0x55;
    const Stream stream = open(holed);
    const std::string rest = readToEnd(*stream);
    EXPECT_LT(rest.size(), whole.size());
    EXPECT_GT(rest.size(), whole.size() / 2);
    EXPECT_TRUE(whole.ends_with(rest.substr(rest.size() - 4000))) << "it must go on to the end behind the hole";
    EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 0);

    EXPECT_EQ(readToEnd(*open(encodeTones(48000, 1, 0), L"silent.ogg")), "");
}

TEST_F(Decoding, SurvivesACodebookThatCannotBeBuilt)
{
    // The header still reads, but one of its codebooks can no longer be built. The seek to the start of a chain sets
    // the decoder up once; that fails, and so must the next set-up, instead of decoding with half-built books.
    std::string ogg = encodeTones(44100, 2, 1000, 1);
    ogg[ogg.find("\x05vorbis") + 914] = 0;
    ogg += encodeTones(32000, 1, 1000, 2);
    mendChecksums(ogg);
    const Stream stream = open(ogg);
    EXPECT_LT(readToEnd(*stream).size(), bytesPerSecond / 20);
}

TEST_F(Decoding, CopesWithAbsurdRates)
{
    const std::string ogg = encodeTones(44100, 2, 20);
    EXPECT_NEAR(readToEnd(*open(withRate(ogg, 1))).size(), 20 * bytesPerSecond, bytesPerSecond);
    EXPECT_LE(readToEnd(*open(withRate(ogg, 1'000'000'007))).size(), 4u);

    uint32_t count;
    AudioFormat format;
    EXPECT_EQ(open(withRate(ogg, INT32_MAX))->skip(&count, &format), E_FAIL);
}

TEST_F(Decoding, OpensAnyName)
{
    const std::string ogg = encodeTones(44100, 2, 100);
    for (const std::wstring& name : {std::wstring{L"K\u00F6ln \u97F3\U0001F3B5.ogg"}, std::wstring{L"a#1 %41+&.OGG"}})
        EXPECT_EQ(readToEnd(*open(ogg, name)).size(), 400u) << name;
}

TEST_F(Decoding, SevenChannelsOpenAndFailAtTheFirstReadUntilRewound)
{
    const Stream stream = open(encodeTones(44100, 7, 4410));
    char buffer[4];
    uint32_t count = 1;
    AudioFormat format{};
    EXPECT_EQ(stream->read(buffer, sizeof buffer, &count, &format), E_FAIL);
    EXPECT_EQ(std::pair(count, format.channels), std::pair(0u, 0u));
    EXPECT_EQ(ask(*stream, &IQXRAudioStream::getDuration), 100);
    EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 1);

    EXPECT_EQ(stream->rewind(), S_OK);
    EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 0);
}

TEST_F(Decoding, GoesOnWhereItWasWhenARewindFails)
{
    // A path relative to the current folder leads nowhere once that has changed.
    folder.write(L"a.ogg", encodeTones(44100, 2, 4410));
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    SetCurrentDirectoryW(folder.path().c_str());
    const Stream stream = plugin.open(L"a.ogg");
    SetCurrentDirectoryW(before);
    ASSERT_TRUE(stream);

    read(*stream, 640);
    EXPECT_EQ(stream->rewind(), E_FAIL);
    EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 1);
    EXPECT_EQ(readToEnd(*stream).size(), 17000u);
}
