#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace support {

/// How many damaged inputs each reader gets, and from which seed: a few hundred in the normal test run, or what
/// BEXO_MUTATE_COUNT and BEXO_MUTATE_SEED say.
struct MutationPlan {
    size_t count;
    uint64_t seed;
};

MutationPlan planMutations();

/// A reader's side of a run. `read` takes one input and swallows the reader's proper errors; whatever else it throws,
/// or any expectation that it finds unmet, fails the test with the input.
struct MutationTarget {
    std::span<const std::string> samples;
    std::span<const std::string> words;
    std::function<void(const std::string& input)> read;
};

/// Reads the samples as they are, then damaged ones. The input at hand is kept in NAME.input in the working folder, for
/// a crash or a hang, and stays there after the last. One input that takes longer than BEXO_MUTATE_INPUT_LIMIT seconds
/// (30) ends the process.
void runMutations(std::string_view name, const MutationTarget& target, const MutationPlan& plan = planMutations());

/// Text as the UTF-16 that the string readers take, so that damage to a byte can make any code unit.
std::string utf16BytesOf(std::wstring_view text);
std::wstring utf16TextOf(std::string_view bytes);

/// For a failure message: the bytes, with what is not printable ASCII escaped.
std::string escaped(std::string_view bytes);

} // namespace support
