/*
 * Decodes a text window by window in either direction, so that most steps only advance an index.
 * Seeking reuses the current window where it can and otherwise restarts there.
 */
#include "foundation/text/CharCursor.h"

#include "foundation/text/encodings/ICharEncoding.h"

#include <algorithm>

namespace lumo {

CharCursor::CharCursor(const TextView& text, StringPlace start, Direction direction)
    : text(text), forward(direction == Direction::forward)
{
    restartAt(text.locate(start));
    // Kept apart because `origin` moves with each window, while `getCount` needs the start.
    startIndex = origin;
}

void CharCursor::seek(StringPlace place)
{
    const StringPosition position = text.locate(place);
    const int32_t entry = forward ? position.charIndex - origin : origin - position.charIndex;
    // One before the entry, since the next step advances first: with origin 16, seeking 20
    // forwards sets 3 and the step yields entry 4.
    if (entry >= 0 && entry < size)
        current = entry - 1;
    else
        restartAt(position);
}

void CharCursor::restartAt(StringPosition position)
{
    origin = position.charIndex;
    nextByte = position.byteOffset;
    size = 0;
    current = -1;
}

bool CharCursor::refill()
{
    // The last window is kept, so that a short text can be read again and again with one decoding.
    if (nextByte == (forward ? text.byteLength : 0)) {
        current = size;
        return false;
    }

    const ICharEncoding& encoding = *text.encoding;
    if (forward) {
        // Must use the old window's size before the decoding call overwrites it.
        origin += size;
        nextByte = encoding.decodeMany(codePoints, windowSize, size, text.data, text.byteLength, nextByte, offsets);
    } else {
        origin -= size;
        nextByte = encoding.decodeManyBackward(codePoints, std::min(origin, windowSize), size, text.data,
                                               text.byteLength, nextByte, offsets);
    }
    current = 0;
    return size > 0;
}

} // namespace lumo
