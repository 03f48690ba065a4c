#pragma once

#include <cstdint>

namespace lumo {

/// The position after the sequence; `pos` itself, with nothing written, above U+10FFFF or when it does not fit.
int32_t utf8Encode(uint32_t codePoint, uint8_t* buffer, int32_t bufferLength, int32_t pos);

/// The position after the sequence at `pos`; -1 when that is cut short, overlong or above U+10FFFF. Surrogates pass.
int32_t utf8Decode(uint32_t& codePoint, const uint8_t* data, int32_t length, int32_t pos);

/// The length of the sequence that a byte announces; -1 when it cannot begin one.
int32_t utf8SequenceLength(uint8_t lead);

} // namespace lumo
