#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/StringConversion.h"

#include <string_view>

namespace lumo {

/// Splits a text at one delimiter. A delimiter at the very end opens no further token.
class CStringTokenizerEnum final : public CObject {
public:
    CStringTokenizerEnum(const String& text, wchar_t delimiter);

    bool hasMore() const { return !rest.empty(); }

    /// The null string for an empty token and at the end.
    String next();

private:
    wchar_t delimiter;
    WideText text;
    std::wstring_view rest; ///< Into `text`.
};

} // namespace lumo
