#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

// Each id spells four letters in memory.
constexpr uint32_t utf8EncodingId = 0x38465455;   // UTF8
constexpr uint32_t utf16EncodingId = 0x36314655;  // UF16
constexpr uint32_t utf32EncodingId = 0x32334655;  // UF32
constexpr uint32_t latin1EncodingId = 0x3154414C; // LAT1
constexpr uint32_t cpEncodingId = 0x47504443;     // CDPG

/// How code points are stored as bytes. Positions and lengths are in bytes; a result of -1 means that nothing decodes.
/// The strict decoders refuse invalid bytes, everything else passes over them.
class ICharEncoding : public virtual IBase {
public:
    virtual uint32_t getId() const = 0;
    virtual const char* getName() const = 0;
    virtual int32_t getMaxCharSize() const = 0;

    /// The position after the character; `pos` itself, with nothing written, when it cannot be encoded or does not fit.
    virtual int32_t encode(uint32_t codePoint, uint8_t* buffer, int32_t bufferLength, int32_t pos) const = 0;
    /// 0 when the code point cannot be encoded; the terminator's size for code point 0.
    virtual int32_t getEncodedLength(uint32_t codePoint) const = 0;

    /// Strict.
    virtual int32_t getCharLength(const uint8_t* data, int32_t length, int32_t pos) const = 0;
    virtual int32_t countChars(const uint8_t* data, int32_t length, int32_t start) const = 0;
    /// The bytes before the terminator.
    virtual int32_t getTerminatedLength(const uint8_t* data) const = 0;
    /// The position after the first `count` characters.
    virtual int32_t advance(const uint8_t* data, int32_t length, int32_t count) const = 0;
    /// The first position at or after `pos` where a character starts.
    virtual int32_t nextCharStart(const uint8_t* data, int32_t length, int32_t pos) const = 0;

    // The position after the character at `pos`.
    virtual int32_t decode(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos) const = 0;
    virtual int32_t decodeLax(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos) const = 0;

    /// When false, the four backward operations throw `CMethodNotImplementedError`.
    virtual bool isReversible() const = 0;

    // The start of the character before `pos`.
    virtual int32_t prevCharStart(const uint8_t* data, int32_t length, int32_t pos) const = 0;
    virtual int32_t decodeBackward(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos) const = 0;
    virtual int32_t decodeBackwardLax(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos) const = 0;

    // Up to `max` characters, with the position of each in `offsets` unless that is null. The result is where a
    // further call goes on.
    virtual int32_t decodeMany(uint32_t* codePoints, int32_t max, int32_t& count, const uint8_t* data, int32_t length,
                               int32_t pos, int32_t* offsets) const = 0;
    virtual int32_t decodeManyBackward(uint32_t* codePoints, int32_t max, int32_t& count, const uint8_t* data,
                                       int32_t length, int32_t pos, int32_t* offsets) const = 0;
};

// The encodings need no service and are never destroyed, so they work at load and during unload.

const P<ICharEncoding>& getUTF8CharEncoding();
const P<ICharEncoding>& getUTF16CharEncoding();
const P<ICharEncoding>& getUTF32CharEncoding();
const P<ICharEncoding>& getLatin1CharEncoding();
const P<ICharEncoding>& getCPCharEncoding();

} // namespace lumo
