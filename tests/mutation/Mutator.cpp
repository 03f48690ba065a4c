/*
 * Applies one to four random edits in turn, each to the result of the one before. The position,
 * size and kind of an edit all come from one generator, which the caller also uses to pick the
 * sample. An input thus depends on the seed and on every draw before it: one more draw, or another
 * word in the list, can change all the inputs that follow.
 */
#include "tests/mutation/Mutator.h"

#include <algorithm>
#include <cstring>

namespace support {
namespace {

// The values at which counts, sizes and rates overflow or run out.
constexpr uint32_t telling[] = {0,      1,      2,       0x7F,        0x80,        0xFF,        0x100,      0x7FFF,
                                0x8000, 0xFFFF, 0x10000, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFE, 0xFFFF'FFFF};

// The order matters: the kinds before insertWord work on bytes already there, so damageOnce
// compares against insertWord to swap a kind that can't apply.
enum class Damage { flipBit, setByte, writeNumber, cut, repeat, truncate, insertWord, overwriteWord, count };

} // namespace

std::string Mutator::mutate(std::string input, std::span<const std::string> words)
{
    for (size_t damages = 1 + below(4); damages > 0; --damages)
        damageOnce(input, words);
    return input;
}

void Mutator::damageOnce(std::string& input, std::span<const std::string> words)
{
    const auto at = [&] { return below(input.size() + 1); };
    const auto length = [&] { return 1 + below(chance(8) ? 256 : 8); };
    auto damage = static_cast<Damage>(below(static_cast<size_t>(Damage::count)));
    if (input.empty() && damage < Damage::insertWord)
        damage = Damage::insertWord;
    if (words.empty() && damage >= Damage::insertWord)
        damage = Damage::setByte;

    switch (damage) {
    case Damage::flipBit: input[below(input.size())] ^= static_cast<char>(1 << below(8)); break;
    case Damage::setByte: input[below(input.size())] = static_cast<char>(telling[below(std::size(telling))]); break;
    case Damage::writeNumber: {
        const uint32_t number = telling[below(std::size(telling))];
        // The width is 1, 2 or 4 bytes, but no more than the input has: 3 bytes with a drawn width
        // of 4 are overwritten whole.
        const size_t width = std::min<size_t>(size_t{1} << below(3), input.size());
        std::memcpy(&input[below(input.size() - width + 1)], &number, width);
        break;
    }
    case Damage::cut: {
        const size_t from = at();
        input.erase(from, length());
        break;
    }
    case Damage::repeat: {
        const size_t from = at();
        const std::string piece = input.substr(from, length());
        input.insert(at(), chance(16) ? std::string(piece.size() * 64, piece.empty() ? '\0' : piece[0]) : piece);
        break;
    }
    case Damage::truncate: input.resize(at()); break;
    case Damage::insertWord: input.insert(at(), words[below(words.size())]); break;
    case Damage::overwriteWord: {
        const std::string& word = words[below(words.size())];
        const size_t from = at();
        // A word may run past the end and lengthen the input: 4 bytes written at 8 of 10 replace 2
        // and leave 12.
        input.replace(from, std::min(word.size(), input.size() - from), word);
        break;
    }
    case Damage::count: break;
    }
}

} // namespace support
