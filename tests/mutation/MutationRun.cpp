/*
 * Feeds a reader its samples and then damaged copies of them, until the plan is used up or a check
 * fails. For each input the run saves the bytes to disk, restarts the clock that a watcher thread
 * polls, and only then calls the reader, so whatever ends the process leaves the guilty input
 * behind. Environment variables set the number of inputs, the seed and the time limit. The
 * functions at the end turn text into bytes that can be damaged, and bytes back into text or into
 * printable form.
 */
#include "tests/mutation/MutationRun.h"

#include "tests/mutation/Mutator.h"
#include "tests/support/heap/Diagnostics.h"
#include "tests/support/heap/GuardedHeap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace support {
namespace {

constexpr size_t briefCount = 300;

// Base 0 accepts decimal, 0x for hexadecimal and a leading 0 for octal. An unset or empty variable
// gives the fallback, but text that does not start with a number gives 0.
uint64_t setting(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

void keep(const std::string& path, const std::string& input)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
}

/// Ends the process when one input takes too long. Nothing here allocates while it watches.
class HangWatch {
public:
    HangWatch(std::string_view name)
        : limit(static_cast<DWORD>(setting("BEXO_MUTATE_INPUT_LIMIT", 30) * 1000)),
          name(name),
          watcher([this](std::stop_token stop) { watch(stop); })
    {}

    void start(size_t input)
    {
        current = input;
        since = GetTickCount();
    }

private:
    void watch(const std::stop_token& stop) const
    {
        while (!stop.stop_requested()) {
            Sleep(100);
            // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
            // makes 32 ms.
            if (GetTickCount() - since > limit) {
                std::fprintf(stderr, "hang: %s, input %zu, took more than %lu ms\n", name.c_str(), current.load(),
                             limit);
                failProcess();
            }
        }
    }

    const DWORD limit;
    const std::string name;
    std::atomic<size_t> current = 0;
    std::atomic<DWORD> since = GetTickCount();
    // Declared last, so that the thread starts after the fields it reads are set, and is stopped
    // and joined before they are destroyed.
    std::jthread watcher;
};

/// The test's name, to blame leaks on. It lasts until exit, when leaks are looked for, and is made once: a run may
/// measure the heap around itself.
const char* ownerOfThisTest()
{
    static char names[64][160];
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    char name[160];
    std::snprintf(name, sizeof name, "%s.%s", test->test_suite_name(), test->name());
    for (char* known : names) {
        // The first empty slot ends the names in use, so a name is either found before it or
        // copied into it. Once 64 other names are stored, the result is null.
        if (!*known)
            std::strcpy(known, name);
        if (std::strcmp(known, name) == 0)
            return known;
    }
    return nullptr;
}

} // namespace

MutationPlan planMutations()
{
    return {static_cast<size_t>(setting("BEXO_MUTATE_COUNT", briefCount)), setting("BEXO_MUTATE_SEED", 1)};
}

void runMutations(std::string_view name, const MutationTarget& target, const MutationPlan& plan)
{
    const char* owner = ownerOfThisTest();

    const std::string keptInput = std::string{name} + ".input";
    HangWatch watch{name};
    Mutator mutator{plan.seed};
    // Indexes below the number of samples read those undamaged. A plan with a count of 0 therefore
    // reads just the samples and draws no random number.
    for (size_t index = 0; index < target.samples.size() + plan.count && !testing::Test::HasFailure(); ++index) {
        const std::string input =
            index < target.samples.size()
                ? target.samples[index]
                : mutator.mutate(target.samples[mutator.below(target.samples.size())], target.words);
        keep(keptInput, input);
        watch.start(index);
        // Each input gets fresh guarded pages, which catch reads beyond a block and after it is freed.
        guarded_heap::setOwner(owner);
        try {
            target.read(input);
        } catch (const std::exception& error) {
            ADD_FAILURE() << typeid(error).name() << ": " << error.what();
        }
        if (testing::Test::HasFailure())
            ADD_FAILURE() << name << ", input " << index << " of seed " << plan.seed << ":\n  "
                          << escaped(input.substr(0, 400));
        if (index % 1024 == 0)
            guarded_heap::checkFreedBlocks();
    }
    guarded_heap::setOwner(owner);
}

std::string utf16BytesOf(std::wstring_view text)
{
    std::string bytes;
    for (const wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::wstring utf16TextOf(std::string_view bytes)
{
    std::wstring text;
    // An odd last byte is dropped. The unsigned casts prevent sign extension: E9 00 gives 0x00E9,
    // where a signed char would give 0xFFE9.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text +=
            static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

std::string escaped(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // The backslash is escaped too, as \x5C, so that one in the data can't be taken for the
        // start of an escape.
        if (code >= 0x20 && code < 0x7F && code != '\\') {
            text += byte;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", code);
            text += escape;
        }
    }
    return text;
}

} // namespace support
