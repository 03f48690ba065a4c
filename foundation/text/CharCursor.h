#pragma once

#include "foundation/text/TextView.h"

#include <cstdint>

namespace lumo {

/// Walks over a text, decoding a window of characters with each call of the encoding. It owns nothing.
///
///     for (CharCursor cursor{text}; cursor.step();)
///         use(cursor.getCodePoint(), cursor.getPosition());
class CharCursor {
public:
    enum class Direction { forward, backward };

    /// Forwards the first step yields the character at `start`, backwards the one before it.
    explicit CharCursor(const TextView& text, StringPlace start = {0, 0}, Direction direction = Direction::forward);

    /// Moves to the next character; false when there is none.
    bool step()
    {
        if (current + 1 >= size)
            return refill();
        ++current;
        return true;
    }

    /// Goes on as a new cursor from `place` would. A place inside the window is not decoded again.
    void seek(StringPlace place);

    /// After a successful step.
    uint32_t getCodePoint() const { return codePoints[current]; }

    /// The end marker when the cursor stands on no character.
    StringPosition getPosition() const
    {
        if (current < 0 || current >= size)
            return endMarker;
        return {forward ? origin + current : origin - 1 - current, offsets[current]};
    }

    /// The number of characters in the whole text.
    int32_t getTotal() { return text.charCount = text.getLength(); }

    /// The number of characters that a walk from the start visits.
    int32_t getCount() { return forward ? getTotal() - startIndex : startIndex; }

private:
    static constexpr int32_t windowSize = 16;

    void restartAt(StringPosition position);
    bool refill();

    TextView text;
    bool forward;
    int32_t startIndex;
    int32_t origin;   ///< The character index from which the window was decoded.
    int32_t nextByte; ///< Where the next window will be decoded from.
    int32_t size;
    int32_t current;
    uint32_t codePoints[windowSize];
    int32_t offsets[windowSize];
};

} // namespace lumo
