#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// The text, terminated, in one encoding: the very same object when it already is. A null string stays null. What the
// encoding cannot hold is dropped; Latin-1 writes "?" instead.

String toWCharString(const String& text);
String toCPString(const String& text);
String toUTF8String(const String& text);
String toLatin1String(const String& text);

/// Every character of the text, as its own encoding reads it; empty for the null string.
std::u32string toCodePoints(const String& text);

// A terminated copy. A length of -1 means up to the terminator; a null pointer gives the encoding's null string.

String makeWCharString(const wchar_t* text, int32_t unitCount = -1);
String makeCPString(const char* text, int32_t byteLength = -1);
String makeCPString(const uint8_t* text, int32_t byteLength = -1);
String makeUTF8String(const void* bytes, int32_t byteLength = -1);
String makeUTF16String(const void* bytes, int32_t byteLength = -1);
String makeUTF32String(const uint32_t* units, int32_t unitCount = -1);
String makeLatin1String(const char* text, int32_t byteLength = -1);

// A terminated copy, never null.

String makeWCharString(std::wstring_view text);
String makeUTF8String(std::string_view text);

// A wide copy that ends at the first zero character, never null.

String makeWCharStringFromUTF8(const void* bytes, int32_t byteLength = -1);
String makeWCharStringFromUTF16(const void* bytes, int32_t byteLength = -1);

/// No copy: the buffer must outlive the string, unchanged. Every unit is counted as one character.
String borrowWCharString(const wchar_t* text, int32_t unitCount);

// No copy: the string takes over a terminated buffer from `new[]`.

String adoptWCharString(wchar_t* text);
String adoptCPString(char* text);

/// A string's code units in one encoding, for a platform call or for scanning. They live as long as this object.
template <class Unit, String (*convert)(const String&)>
class EncodedText {
public:
    explicit EncodedText(const String& text) : text(convert(text)) {}

    const Unit* c_str() const { return reinterpret_cast<const Unit*>(text->getData()); }
    std::basic_string_view<Unit> view() const { return {c_str(), text->getByteLength() / sizeof(Unit)}; }

private:
    String text;
};

/// `DeleteFileW(WideText(path).c_str())`
using WideText = EncodedText<wchar_t, toWCharString>;
using UTF8Text = EncodedText<char, toUTF8String>;

} // namespace lumo
