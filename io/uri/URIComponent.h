#pragma once

#include "foundation/text/String.h"
#include "io/uri/PercentEncoding.h"

namespace lumo {

/// One component of a URI, as it is written and as it is meant. Without escapes the two share one string.
struct URIComponent {
    String raw = nullString;
    String decoded = raw;

    static URIComponent fromRaw(const String& text) { return {text, percentDecode(text)}; }

    static URIComponent fromDecoded(const String& text, std::wstring_view allowed)
    {
        return {percentEncode(text, allowed), text};
    }

    bool isPresent() const { return !raw.isNull(); }
};

} // namespace lumo
