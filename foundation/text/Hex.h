#pragma once

#include "foundation/memory/IMemoryBlock.h"
#include "foundation/text/String.h"

namespace lumo {

/// Two lower-case digits for each byte.
String hexEncode(const uint8_t* data, int32_t length);

/// Makes the block end with the decoded bytes, which begin at `offset`. An odd last character is ignored.
/// Raises `CParseError` at the first pair that is not hexadecimal.
void hexDecode(const String& text, IMemoryBlock& block, int32_t offset);

} // namespace lumo
