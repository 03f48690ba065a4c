#pragma once

#include "foundation/text/TextView.h"

#include <cstdint>
#include <memory>

namespace lumo {

/// A byte count as a string's length, with room for its terminator. Throws `std::bad_alloc` when no string can be that
/// long.
int32_t checkByteLength(int64_t byteCount);

/// The bytes that a number of units take; -1 stays -1.
template <class Unit>
int32_t toByteLength(int64_t unitCount)
{
    return unitCount == -1 ? -1 : checkByteLength(unitCount * int64_t{sizeof(Unit)});
}

/// Whether the code page writes a byte that it reads back as the same character: it writes by one rule and reads by
/// another, and the two agree only in part.
bool survivesCodePage(uint32_t codePoint);

/// The bytes that the code point takes in the encoding; 0 for one that it cannot hold, or would read back as another.
int32_t getHeldLength(const ICharEncoding& encoding, uint32_t codePoint);

/// A text with the room that it takes in a target encoding.
struct MeasuredText {
    MeasuredText(const TextView& text, const ICharEncoding& target);

    TextView text;
    int64_t byteLength = 0;
    int32_t charCount = 0;
    bool complete = true; ///< False when the target drops one of its characters.
};

/// The bytes of a string under construction.
class TextBuffer {
public:
    /// Calls `write(buffer)` twice, and it must put the same both times: first to measure, then to fill the one
    /// allocation. The result is terminated.
    template <class Write>
    static TextBuffer build(const ICharEncoding& encoding, Write write)
    {
        TextBuffer buffer{encoding};
        write(buffer);
        buffer.allocate();
        write(buffer);
        return buffer;
    }

    /// Bytes that are in this buffer's encoding already.
    void putBytes(const uint8_t* source, int32_t byteCount, int32_t chars);
    void putRange(const TextView& text, StringPosition from, StringPosition to);

    // These drop what the encoding cannot hold.
    void putChar(uint32_t codePoint);
    void putText(const MeasuredText& text);

    TextView getView() const { return {bytes.get(), byteLength, encoding, charCount}; }

    /// Hands over the bytes, which come from `new[]`.
    [[nodiscard]] uint8_t* release() { return bytes.release(); }

private:
    explicit TextBuffer(const ICharEncoding& encoding) : encoding(encoding) {}

    void allocate();
    void grow(int64_t byteCount, int32_t chars);

    const ICharEncoding& encoding;
    std::unique_ptr<uint8_t[]> bytes; ///< Null while measuring.
    int32_t capacity = 0;
    int32_t byteLength = 0;
    int32_t charCount = 0;
};

} // namespace lumo
