#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace support {

/// Damages inputs in ways that reach past a reader's first check: flipped bits, telling numbers written over a field,
/// pieces cut out, doubled, cut short or spliced from the reader's own vocabulary. The same seed gives the same inputs.
class Mutator {
public:
    explicit Mutator(uint64_t seed) : random(seed) {}

    /// From one to a few damages at once, to `input`.
    std::string mutate(std::string input, std::span<const std::string> words);

    /// A number below `bound`, which must not be 0.
    size_t below(size_t bound) { return random() % bound; }
    bool chance(size_t outOf) { return below(outOf) == 0; }

private:
    void damageOnce(std::string& input, std::span<const std::string> words);

    std::mt19937_64 random;
};

} // namespace support
