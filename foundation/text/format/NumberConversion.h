#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// Numbers to text and back, the same under every locale.
//
// A `…Prefix` parser reads as much of the text as forms a number and stores the count of characters in `consumed`,
// if given; its twin wants the whole text to be the number. No blank is skipped. Failures raise `CParseError`.

namespace lumo {

String intToString(int32_t value);
String int64ToString(int64_t value);

/// As "%g": six significant digits.
String doubleToString(double value);

/// Digits above 9 are letters of either case. A number too large for the type fails.
uint32_t parseUInt32Prefix(const String& text, int32_t* consumed, int32_t radix = 10);
uint32_t parseUInt32(const String& text, int32_t radix = 10);
uint64_t parseUInt64Prefix(const String& text, int32_t* consumed, int32_t radix = 10);
uint64_t parseUInt64(const String& text, int32_t radix = 10);

/// An optional sign, then whatever the unsigned type of the same width holds: "4294967295" is -1 in 32 bits.
int32_t parseInt32Prefix(const String& text, int32_t* consumed, int32_t radix = 10);
int32_t parseInt32(const String& text, int32_t radix = 10);
int64_t parseInt64Prefix(const String& text, int32_t* consumed, int32_t radix = 10);
int64_t parseInt64(const String& text, int32_t radix = 10);

/// The exponent's letter is "e" or "d" in either case and needs no digits. Beyond the range lie infinity and 0.
/// Without `consumed`, white space that begins with a line break is passed over before any number but 0.
double parseDoublePrefix(const String& text, int32_t* consumed);
double parseDouble(const String& text);

} // namespace lumo
