#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <string_view>

namespace lumo {

/// The delimiters that need no escape within a component.
constexpr std::wstring_view allowedInUserInfo = L";:,&=+$";
constexpr std::wstring_view allowedInPath = L";:,/@&=+$";
constexpr std::wstring_view allowedInQuery = L";:,/?@&=+$";
constexpr std::wstring_view allowedInFragment = allowedInQuery;

constexpr uint32_t firstNonASCII = 128;

/// Undoes the escapes of code points from `minimum` on. Escaped bytes that are no UTF-8 are read as Latin-1, and a "%"
/// that starts no escape stays. The null string stays null, here and below.
String percentDecode(const String& text, uint32_t minimum = 0);

/// Escapes every ASCII character but letters, digits, "-_.!~*'()" and those allowed.
String percentEncode(const String& text, std::wstring_view allowed);

/// Escapes every character outside ASCII, and no other.
String encodeNonASCII(const String& text);

/// The code point's UTF-8 bytes as escapes; empty when it has none.
String percentEncodeCodePoint(uint32_t codePoint);

} // namespace lumo
