#include "foundation/text/TextBuffer.h"

#include "foundation/memory/ByteCount.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/encodings/ICharEncoding.h"

#include <algorithm>
#include <utility>

namespace lumo {

int32_t checkByteLength(int64_t byteCount)
{
    constexpr int32_t longestTerminator = 4;
    return checkedByteCount(byteCount, longestTerminator);
}

bool survivesCodePage(uint32_t codePoint)
{
    const ICharEncoding& codePage = *getCPCharEncoding();
    uint8_t byte = 0;
    uint32_t readBack = 0;
    return codePage.encode(codePoint, &byte, 1, 0) == 1 && codePage.decode(readBack, &byte, 1, 0) == 1 &&
           readBack == codePoint;
}

int32_t getHeldLength(const ICharEncoding& encoding, uint32_t codePoint)
{
    // Every ANSI code page begins with ASCII.
    if (codePoint >= 0x80 && encoding.getId() == cpEncodingId && !survivesCodePage(codePoint))
        return 0;
    return encoding.getEncodedLength(codePoint);
}

MeasuredText::MeasuredText(const TextView& text, const ICharEncoding& target) : text(text)
{
    for (CharCursor cursor{text}; cursor.step();) {
        const int32_t size = getHeldLength(target, cursor.getCodePoint());
        byteLength += size;
        if (size > 0)
            ++charCount;
        else
            complete = false;
    }
}

void TextBuffer::putBytes(const uint8_t* source, int32_t byteCount, int32_t chars)
{
    if (bytes)
        std::copy_n(source, byteCount, bytes.get() + byteLength);
    grow(byteCount, chars);
}

void TextBuffer::putRange(const TextView& text, StringPosition from, StringPosition to)
{
    putBytes(text.data + from.byteOffset, to.byteOffset - from.byteOffset, std::max(to.charIndex - from.charIndex, 0));
}

void TextBuffer::putChar(uint32_t codePoint)
{
    if (!getHeldLength(encoding, codePoint))
        return;
    const int32_t size = bytes ? encoding.encode(codePoint, bytes.get(), capacity, byteLength) - byteLength
                               : encoding.getEncodedLength(codePoint);
    grow(size, size > 0 ? 1 : 0);
}

void TextBuffer::putText(const MeasuredText& measured)
{
    const TextView& text = measured.text;
    if (!bytes) {
        grow(measured.byteLength, measured.charCount);
    } else if (text.encoding == &encoding && text.byteLength == measured.byteLength) {
        putBytes(text.data, text.byteLength, measured.charCount);
    } else {
        for (CharCursor cursor{text}; cursor.step();)
            putChar(cursor.getCodePoint());
    }
}

void TextBuffer::allocate()
{
    capacity = std::exchange(byteLength, 0);
    charCount = 0;
    const int32_t size = capacity + encoding.getEncodedLength(0);
    bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
    encoding.encode(0, bytes.get(), size, capacity);
}

void TextBuffer::grow(int64_t byteCount, int32_t chars)
{
    byteLength = checkByteLength(byteLength + byteCount);
    charCount += chars;
}

} // namespace lumo
