#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/StringConversion.h"

#include <cstdint>

namespace lumo {

/// Splits a text at runs of CR and LF. The text ends at its first NUL.
class CStringLineTokenizerEnum final : public CObject {
public:
    explicit CStringLineTokenizerEnum(const String& text) : text(text) {}

    bool hasMore() const { return *cursor != L'\0'; }

    /// The null string for a line without characters, which only the first can be.
    String next();

    void reset() { cursor = text.c_str(); }

    /// From the start of the text; the cursor stays.
    int32_t countLines() const;

private:
    const WideText text;
    const wchar_t* cursor = text.c_str();
};

} // namespace lumo
