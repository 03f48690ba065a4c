#pragma once

#include <cstdint>
#include <string>

namespace lumo {

enum class FieldKind { none = 0, integer = 1, floating = 2, character = 3, string = 4 };

/// One parsed field of a format text, such as "%-8.3f".
struct FormatField {
    static constexpr int32_t notGiven = -1;

    /// The largest width or precision. Every build writes a field of a million characters in well under a second; one
    /// of a billion would take seconds and gigabytes, where memory lasts.
    static constexpr int32_t largestSize = 1'000'000;

    FieldKind kind = FieldKind::none;
    char conversion = 0;
    bool widthFromArgument = false; ///< The width is a "*" that has not been served yet.
    bool precisionFromArgument = false;
    int32_t width = notGiven;
    int32_t precision = notGiven;
    bool zeroPad = false;
    bool leftAlign = false;
    bool alternateForm = false;
    bool plusSign = false;
    bool spaceSign = false;
};

/// Unlike printf, the sign stands outside the width: "%5d" of -42 has six characters.
std::string formatInteger(const FormatField& field, int64_t value, bool isSigned);

/// What printf gives in the "C" locale.
std::string formatDouble(const FormatField& field, double value);

/// A NUL adds nothing but the padding before it.
std::string formatAsciiChar(const FormatField& field, char character);

} // namespace lumo
