/*
 * Lets a test state a text once as code points and check it in UTF-32, UTF-8, UTF-16, Latin-1 and
 * the code page. The text becomes a UTF-32 string first and is converted from there; reading the
 * narrow results back shows whether they still hold it.
 */
#pragma once

#include "foundation/text/CharCursor.h"
#include "foundation/text/StringConversion.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {

inline std::u32string codePointsOf(const String& text)
{
    std::u32string result;
    for (CharCursor cursor{text}; cursor.step();)
        result += static_cast<char32_t>(cursor.getCodePoint());
    return result;
}

inline String fromCodePoints(std::u32string_view text)
{
    std::vector<uint32_t> units(text.begin(), text.end());
    // The zero terminates the buffer but is left out of the length passed on.
    units.push_back(0);
    return makeUTF32String(units.data(), static_cast<int32_t>(text.size()));
}

inline std::string bytesOf(const String& text)
{
    return {text->getData(), text->getData() + text->getByteLength()};
}

/// Runs a check on the text in each of the five encodings that can hold it.
template <class Check>
void inEveryEncoding(std::u32string_view codePoints, Check check)
{
    const String utf32 = fromCodePoints(codePoints);
    for (const String& text :
         {utf32, toUTF8String(utf32), toWCharString(utf32), toLatin1String(utf32), toCPString(utf32)}) {
        // One-byte encodings may replace or drop characters. A text that does not read back
        // unchanged is skipped, since the check would then see another text.
        const bool narrow = text->getEncoding()->getMaxCharSize() == 1;
        if (narrow && codePointsOf(text) != codePoints)
            continue;
        SCOPED_TRACE(testing::PrintToString(text) + " in " + text->getEncoding()->getName());
        check(text);
    }
}

} // namespace lumo
