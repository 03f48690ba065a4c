#include "foundation/win32/UniqueHandle.h"
#include "tests/plugin/PluginTest.h"

#include <cmath>
#include <functional>
#include <map>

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

/// Work for a thread with no more than 64 KB of stack left to it, a sixteenth of what Windows gives a thread by
/// default.
struct OnASmallStack {
    static constexpr ULONG_PTR room = 64 << 10;

    /// Tells whether the work came to its end. Where it overflows the stack, Wine ends a 64-bit thread and lets the
    /// process go on; a 32-bit test program ends, and fails, there.
    bool run()
    {
        const lumo::win32::KernelHandle thread{CreateThread(nullptr, 0, start, this, 0, nullptr)};
        EXPECT_TRUE(thread);
        WaitForSingleObject(thread.get(), INFINITE);
        return ended;
    }

    static DWORD WINAPI start(void* self)
    {
        // Wine gives every thread a stack of 1 MB at least, whatever it asks for, so the thread takes all but the room
        // in a frame of its own before the work begins.
        ULONG_PTR lowest = 0, highest = 0;
        GetCurrentThreadStackLimits(&lowest, &highest);
        const auto here = reinterpret_cast<ULONG_PTR>(&lowest);
        volatile char* const taken = static_cast<char*>(__builtin_alloca(here - lowest - room));
        taken[0] = 0;

        static_cast<OnASmallStack*>(self)->work();
        static_cast<OnASmallStack*>(self)->ended = true;
        return 0;
    }

    std::function<void()> work;
    bool ended = false;
};

/// Reads `step` bytes at a time, as a host that stops at a read of nothing, at the end that the stream reports, or at
/// a failure. Gives the bytes and the status of the last read.
std::pair<std::string, HRESULT> readUntilItStops(IQXRAudioStream& stream, uint32_t step)
{
    std::string all, bytes(step, '\0');
    int32_t atEnd = 0;
    for (uint32_t count = 1; count > 0 && !atEnd; stream.isEndOfStream(&atEnd)) {
        AudioFormat format{};
        if (const HRESULT status = stream.read(bytes.data(), step, &count, &format); status != S_OK)
            return {all, status};
        all.append(bytes, 0, count);
    }
    return {all, S_OK};
}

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

TEST_F(Decoding, RefusesAChainOfThousandsOfLinksWithin64KBOfStack)
{
    // Were the links walked a frame of stack each, even the first 1000 would take several times the room.
    const std::wstring path = folder.write(L"a.ogg", chainOf(encodeTones(44100, 2, 1), 8000));
    HRESULT status = S_OK;
    Stream stream;
    ASSERT_TRUE(OnASmallStack{[&] { stream = plugin.open(path, &status); }}.run());
    EXPECT_EQ(status, E_FAIL);
    EXPECT_FALSE(stream);
}

TEST_F(Decoding, PlaysEveryLinkOfTheLongestChainItTakes)
{
    constexpr int longestChain = 1000;
    const std::string link = encodeTones(44100, 2, 1);
    EXPECT_EQ(readToEnd(*open(chainOf(link, longestChain))).size(), longestChain * 4u) << "one frame of each link";

    HRESULT status = S_OK;
    EXPECT_FALSE(plugin.open(folder.write(L"b.ogg", chainOf(link, longestChain + 1)), &status));
    EXPECT_EQ(status, E_FAIL);
}

TEST_F(Decoding, NeverEndsAtALinkThatCannotBeDecodedAsIfTheFileWereWhole)
{
    // The last link is mono, so that the first cannot pass for it.
    const std::string first = encodeTones(44100, 2, 11025, 1), middle = encodeTones(44100, 2, 11025, 2),
                      last = encodeTones(44100, 1, 8820, 3);
    const std::string firstPcm = readToEnd(*open(first)), lastPcm = readToEnd(*open(last, L"last.ogg"));

    // Forty bytes zeroed at fifty places over the middle link's setup header, which holds its codebooks.
    constexpr size_t places = 50, zeroed = 40;
    const size_t span = setupHeaderSize(middle) - zeroed;
    std::map<std::string, int> outcomes;
    for (size_t place = 0; place < places; ++place) {
        SCOPED_TRACE(place);
        std::string chain = first + middle + last;
        zeroInSetupHeader(chain, first.size(), place * span / (places - 1), zeroed);
        HRESULT status = S_OK;
        const Stream stream = plugin.open(folder.write(L"spoilt.ogg", chain), &status);
        if (!stream) {
            EXPECT_EQ(status, E_FAIL);
            ++outcomes["refused at the open"];
            continue;
        }

        const auto [pcm, result] = readUntilItStops(*stream, 16384);
        if (result == S_OK) {
            EXPECT_TRUE(pcm.starts_with(firstPcm) && pcm.ends_with(lastPcm))
                << "it ended after " << pcm.size() << " bytes as if it were whole";
            ++outcomes["played on"];
        } else {
            EXPECT_EQ(result, E_FAIL);
            EXPECT_TRUE(pcm.starts_with(firstPcm)) << "it failed after " << pcm.size() << " bytes";
            EXPECT_EQ(read(*stream, 16384), "") << "the link would only fail again, so the stream ends there";
            EXPECT_EQ(ask(*stream, &IQXRAudioStream::isEndOfStream), 1);
            EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 1);
            ++outcomes["failed"];
        }
    }
    EXPECT_GT(outcomes["failed"], 0) << "no place spoilt the link's set-up alone";
}

TEST_F(Decoding, HandsOutEveryByteOfALinkBeforeTheFailureOfTheNext)
{
    const std::string first = encodeTones(44100, 2, 57330, 1);
    const std::string firstPcm = readToEnd(*open(first));
    ASSERT_EQ(firstPcm.size(), 229320u);
    const std::string chain = first + encodeTones(44100, 7, 4410, 2) + encodeTones(44100, 2, 4410, 3);

    for (const uint32_t step : {1000u, 16384u}) {
        SCOPED_TRACE(step);
        const Stream stream = open(chain, L"chain.ogg");
        const auto [pcm, result] = readUntilItStops(*stream, step);
        EXPECT_EQ(result, E_FAIL);
        EXPECT_EQ(pcm.size(), firstPcm.size());
        EXPECT_TRUE(pcm == firstPcm);
        EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 1);
    }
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
    const auto [pcm, result] = readUntilItStops(*open(ogg), 65536);
    EXPECT_EQ(std::pair(pcm.size(), result), std::pair(size_t{0}, E_FAIL));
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
