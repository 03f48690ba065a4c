#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace support {

/// Up to `most` pieces less one, drawn at random and joined. Pieces of a grammar take a parser deep into it before the
/// text goes wrong.
template <class Piece, size_t count>
std::basic_string<typename Piece::value_type> randomText(std::mt19937& random, const Piece (&pieces)[count],
                                                         size_t most)
{
    std::basic_string<typename Piece::value_type> text;
    for (size_t left = random() % most; left > 0; --left)
        text += pieces[random() % count];
    return text;
}

} // namespace support
