#pragma once

#include "foundation/text/StringConversion.h"

#include <ostream>

namespace lumo {

/// Lets GoogleTest show the text when `EXPECT_EQ(text, L"abc")` fails.
inline void PrintTo(const String& text, std::ostream* out)
{
    if (text.isNull())
        *out << "null string";
    else
        *out << '"' << UTF8Text(text).view() << '"';
}

inline void PrintTo(const StringPosition& position, std::ostream* out)
{
    *out << '{' << position.charIndex << ", " << position.byteOffset << '}';
}

} // namespace lumo
