#pragma once

#include "foundation/errors/ObjectErrors.h"
#include "foundation/object/CObject.h"
#include "foundation/text/encodings/ICharEncoding.h"

#include <cstring>

namespace lumo {

/// A unit at any alignment. Every platform we run on is little-endian, as the encodings are.
template <class Unit>
Unit loadUnit(const uint8_t* bytes)
{
    Unit unit;
    std::memcpy(&unit, bytes, sizeof unit);
    return unit;
}

template <class Unit>
void storeUnit(uint8_t* bytes, Unit unit)
{
    std::memcpy(bytes, &unit, sizeof unit);
}

/// A whole encoding made from a codec, which knows single characters only. A codec has:
/// - the type `Unit` and the constants `id`, `name`, `maxCharSize` and `reversible`;
/// - `getEncodedLength(codePoint)` and `write(codePoint, bytes)`, which is given enough room;
/// - `read(codePoint, bytes, available)`, which is given at least one unit and answers the character's size or -1.
template <class Codec>
class TCharEncoding : public CObject, public ICharEncoding {
public:
    uint32_t getId() const final { return Codec::id; }
    const char* getName() const final { return Codec::name; }
    int32_t getMaxCharSize() const final { return Codec::maxCharSize; }
    bool isReversible() const final { return Codec::reversible; }
    int32_t getEncodedLength(uint32_t codePoint) const final { return Codec::getEncodedLength(codePoint); }

    int32_t encode(uint32_t codePoint, uint8_t* buffer, int32_t bufferLength, int32_t pos) const final
    {
        return encodeChar(codePoint, buffer, bufferLength, pos);
    }

    int32_t getCharLength(const uint8_t* data, int32_t length, int32_t pos) const final
    {
        uint32_t ignored;
        const int32_t next = decodeChar(ignored, data, length, pos);
        return next < 0 ? -1 : next - pos;
    }

    int32_t countChars(const uint8_t* data, int32_t length, int32_t start) const final
    {
        if constexpr (fixedWidth)
            return (length - start) / unitSize;
        int32_t count = 0;
        for (uint32_t ignored; (start = decodeLax(ignored, data, length, start)) >= 0;)
            ++count;
        return count;
    }

    int32_t getTerminatedLength(const uint8_t* data) const final
    {
        int32_t length = 0;
        while (loadUnit<typename Codec::Unit>(data + length) != 0)
            length += unitSize;
        return length;
    }

    int32_t advance(const uint8_t* data, int32_t length, int32_t count) const final
    {
        if (count < 0 || count > length / unitSize)
            return -1;
        if constexpr (fixedWidth)
            return count * unitSize;
        int32_t pos = 0;
        for (uint32_t ignored; count > 0 && pos >= 0; --count)
            pos = decodeLax(ignored, data, length, pos);
        return pos;
    }

    int32_t nextCharStart(const uint8_t* data, int32_t length, int32_t pos) const final
    {
        for (; length - pos >= unitSize; pos += unitSize) {
            if (getCharLength(data, length, pos) > 0)
                return pos;
        }
        return -1;
    }

    int32_t decode(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos) const final
    {
        return decodeChar(codePoint, data, length, pos);
    }

    int32_t decodeLax(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos) const final
    {
        for (; length - pos >= unitSize; pos += unitSize) {
            if (const int32_t size = Codec::read(codePoint, data + pos, length - pos); size > 0)
                return pos + size;
        }
        return -1;
    }

    int32_t prevCharStart(const uint8_t* data, int32_t length, int32_t pos) const override
    {
        uint32_t ignored;
        return decodeBackwardLax(ignored, data, length, pos);
    }

    int32_t decodeBackward(uint32_t& codePoint, const uint8_t* data, int32_t, int32_t pos) const override
    {
        requireReversible();
        for (int32_t size = unitSize; size <= Codec::maxCharSize && size <= pos; size += unitSize) {
            if (Codec::read(codePoint, data + pos - size, size) == size)
                return pos - size;
        }
        return -1;
    }

    int32_t decodeBackwardLax(uint32_t& codePoint, const uint8_t* data, int32_t, int32_t pos) const final
    {
        requireReversible();
        for (int32_t start = pos - unitSize; start >= 0; start -= unitSize) {
            if (Codec::read(codePoint, data + start, pos - start) > 0)
                return start;
        }
        return -1;
    }

    int32_t decodeMany(uint32_t* codePoints, int32_t max, int32_t& count, const uint8_t* data, int32_t length,
                       int32_t pos, int32_t* offsets) const final
    {
        int32_t decoded = 0;
        for (; decoded < max; ++decoded) {
            if (offsets)
                offsets[decoded] = pos;
            const int32_t next = decodeLax(codePoints[decoded], data, length, pos);
            if (next < 0)
                break;
            pos = next;
        }
        count = decoded;
        return pos;
    }

    int32_t decodeManyBackward(uint32_t* codePoints, int32_t max, int32_t& count, const uint8_t* data, int32_t length,
                               int32_t pos, int32_t* offsets) const final
    {
        requireReversible();
        for (count = 0; count < max; ++count) {
            const int32_t start = decodeBackwardLax(codePoints[count], data, length, pos);
            if (start < 0)
                break;
            pos = start;
            if (offsets)
                offsets[count] = pos;
        }
        return pos;
    }

    // `encode` and `decode` without an object.

    static int32_t encodeChar(uint32_t codePoint, uint8_t* buffer, int32_t bufferLength, int32_t pos)
    {
        const int32_t size = Codec::getEncodedLength(codePoint);
        if (size == 0 || size > bufferLength - pos)
            return pos;
        Codec::write(codePoint, buffer + pos);
        return pos + size;
    }

    static int32_t decodeChar(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos)
    {
        const int32_t size = length - pos < unitSize ? -1 : Codec::read(codePoint, data + pos, length - pos);
        return size < 0 ? -1 : pos + size;
    }

private:
    static constexpr int32_t unitSize = sizeof(typename Codec::Unit);
    static constexpr bool fixedWidth = Codec::maxCharSize == unitSize;

    static void requireReversible()
    {
        if constexpr (!Codec::reversible)
            throw CMethodNotImplementedError();
    }
};

} // namespace lumo
