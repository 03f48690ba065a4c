// bench FOLDER: measures the DLL, and how the text code scales. scripts/bench makes the folder's sounds and runs it.

#include "bench/BareDecoder.h"
#include "bench/Timing.h"
#include "foundation/text/StringConversion.h"
#include "io/json/CJsonParser.h"
#include "io/json/CJsonPrinter.h"
#include "io/uri/CURI.h"
#include "tools/Plugin.h"

#include <psapi.h>

using namespace bench;
using namespace lumo;

namespace {

constexpr uint32_t readSize = 4096;
// Too large for any file to use up, so only the end of the sound stops a loop that counts down
// from it.
constexpr int64_t everything = INT64_MAX;

/// Opens a file, reads from it as a host would, and releases it.
void play(const host::Plugin& plugin, const std::wstring& path, int64_t wanted)
{
    const host::Ref<IQXRAudioStream> stream = plugin.open(path);
    char buffer[readSize];
    AudioFormat format;
    // The 1 only lets the loop start; afterwards `count` is what the last read delivered, and 0
    // means the end of the sound. With `wanted` equal to readSize, one full read ends the loop,
    // while a shorter one is followed by another.
    for (uint32_t count = 1; count > 0 && wanted > 0; wanted -= count) {
        if (!stream || FAILED(stream->read(buffer, readSize, &count, &format)))
            throw std::runtime_error("the plug-in cannot decode a sound");
    }
}

/// Comes first: the peak is the process's, and never falls.
void measureMemory(const host::Plugin& plugin, const std::wstring& folder)
{
    const auto peakAfter = [&](const wchar_t* name) {
        play(plugin, folder + name, everything);
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return static_cast<double>(counters.PeakWorkingSetSize) / 1024;
    };
    const double brief = peakAfter(L"/48000-10.ogg");
    // The second call returns the higher of the two peaks, so the difference is what the longer
    // file added: 9,000 KiB and then 9,300 KiB give 300.
    const double more = peakAfter(L"/48000-3600.ogg") - brief;
    std::printf("Peak memory: %.0f KiB for ten seconds, %.0f KiB more for an hour (at most 1024)%s\n", brief, more,
                more > 1024 ? "   MISSED" : "");
}

/// A host that loops a short sound rewinds one stream for as long as it runs.
void measureRewinds(const host::Plugin& plugin, const std::wstring& folder)
{
    const host::Ref<IQXRAudioStream> stream = plugin.open(folder + L"/48000-10.ogg");
    const auto peakAfter = [&](int rewinds) {
        while (rewinds-- > 0) {
            if (!stream || FAILED(stream->rewind()))
                throw std::runtime_error("the plug-in cannot rewind a sound");
        }
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return static_cast<double>(counters.PeakWorkingSetSize) / 1024;
    };
    const double few = peakAfter(1'000);
    // The same stream goes on, so these 99,000 rewinds and the 1,000 before them make the 100,000
    // of the message.
    const double more = peakAfter(99'000) - few;
    std::printf("Peak memory: %.0f KiB more after 100,000 rewinds than after 1,000 (at most 1024)%s\n", more,
                more > 1024 ? "   MISSED" : "");
}

void measureDecoding(const host::Plugin& plugin, const std::wstring& folder)
{
    // Gives both sides the same path and the same number of bytes. Each run opens the file anew
    // and closes it again, on either side, so those costs are always part of the ratio.
    const auto against = [&](const char* title, double limit, int rounds, const wchar_t* name, int64_t wanted) {
        const std::wstring path = folder + name;
        compare(
            title, limit, rounds, [&] { play(plugin, path, wanted); }, [&] { BareDecoder{path}.read(wanted); });
    };
    std::puts("The DLL, in multiples of the bare libraries' time:");
    // The round counts are odd, so the median is a true middle value: of 51 sorted ratios it is
    // the one at index 25, with 25 on either side.
    against("44100 Hz stereo, a minute", 1.05, 51, L"/44100-60.ogg", everything);
    against("48000 Hz stereo, a minute", 1.15, 51, L"/48000-60.ogg", everything);
    against("open, first read and release, 44100 Hz", 1.3, 1001, L"/44100-60.ogg", readSize);
    against("open, first read and release, 48000 Hz", 1.3, 1001, L"/48000-60.ogg", readSize);
}

/// Times what `prepare` makes of a text with 20,000 pieces against what it makes of one with 2,000.
void measureGrowth(const char* title, const wchar_t* head, const wchar_t* piece, const wchar_t* tail,
                   Work (*prepare)(String))
{
    // Builds the text and calls `prepare` before any clock starts; only the returned Work is
    // timed.
    const auto workFor = [&](int count) {
        std::wstring text = head;
        while (count-- > 0)
            text += piece;
        return prepare(makeWCharString(text + tail));
    };
    // Linear code comes out near 10 and quadratic code near 100, so a limit of 15 tells them apart
    // and leaves room for noise.
    compare(title, 15, 31, workFor(20'000), workFor(2'000));
}

void measureGrowth()
{
    constexpr const wchar_t* record = LR"({"name": "K\u00F6ln", "size": 12345, "gain": -1.5, "tags": [true, null]},)";

    std::puts("Ten times the input, in multiples of the time for one:");
    // Each piece holds a word that differs from the needle in its second letter, and the match
    // stands at the very end, so the search has to pass over the whole text.
    measureGrowth("string search", L"", L"hay, n\u00E9edle ", L"needle",
                  [](String text) -> Work { return [=] { text->findIgnoreCase(L"NEEDLE"); }; });
    // Here every piece holds a match, and the replacement is shorter than what it replaces, so the
    // text behind each match has to move.
    measureGrowth("string replace", L"", L"h\u00E4y, needle ", L"",
                  [](String text) -> Work { return [=] { text->replaceAll(L"needle", L"pin"); }; });
    measureGrowth("URI parsing", L"file://host/", L"a%20b/./%C3%A9/../", L"?a=b#c",
                  [](String text) -> Work { return [=] { CURI{text}; }; });
    // The 0 in the tail gives the last record's comma an element to precede; without it the array
    // would not be valid JSON.
    measureGrowth("JSON parsing", L"[", record, L"0]",
                  [](String text) -> Work { return [=] { createJsonParser()->parseText(text); }; });
    measureGrowth("JSON printing", L"[", record, L"0]", [](String text) -> Work {
        // The capture parses the text once, while the Work is being made, so the measured time is
        // that of printing alone.
        return [tree = createJsonParser()->parseText(text)] { printJson(tree.get(), true); };
    });
}

} // namespace

// Anything thrown by a measurement ends the run with its message and exit code 1. A missed limit
// is only printed, and leaves the exit code at 0.
int wmain(int count, wchar_t** arguments)
try {
    if (count != 2)
        throw std::runtime_error("usage: bench FOLDER");
    const host::Plugin plugin;
    measureMemory(plugin, arguments[1]);
    measureRewinds(plugin, arguments[1]);
    measureDecoding(plugin, arguments[1]);
    measureGrowth();
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
