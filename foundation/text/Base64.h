#pragma once

#include "foundation/memory/IMemoryManager.h"
#include "foundation/text/String.h"

#include <array>
#include <string_view>

namespace lumo {

constexpr std::string_view base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char base64Padding = '=';

/// Three bytes make a group of four characters.
constexpr int32_t base64GroupBytes = 3;
constexpr int32_t base64GroupChars = 4;

/// Encodes one, two or three bytes as one padded group.
std::array<char, base64GroupChars> base64EncodeGroup(const uint8_t* bytes, int32_t count);

/// Writes three bytes for four characters, and answers how many of them the padding leaves.
int32_t base64DecodeGroup(const char* group, uint8_t* bytes);

/// Padded, without line breaks.
String base64Encode(const uint8_t* data, int32_t length);

/// Never fails: a character outside the alphabet gives garbage, and an incomplete last group is ignored.
/// The block comes from the manager, if there is one.
P<IMemoryBlock> base64Decode(const char* text, int32_t length, const P<IMemoryManager>& manager = nullptr);

} // namespace lumo
