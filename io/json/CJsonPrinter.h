#pragma once

#include "foundation/values/Variants.h"

namespace lumo {

/// Writes variants as JSON: on one line, or if `pretty` with one element to a line and a tab for each level.
///
/// Doubles keep six significant digits; infinity and NaN, which JSON lacks, become null. A tree that is deeper than
/// `maxNestingDepth`, and so could not be read back, raises `CError`.
class CJsonPrinter final : public CObject {
public:
    explicit CJsonPrinter(bool pretty) : pretty(pretty) {}

    /// The null string for no variant, and for one of a kind that is not known.
    String printValue(const IVariant* value) const;
    String printMap(const CVariantMap& map) const { return printValue(&map); }
    String printArray(const CVariantArray& array) const { return printValue(&array); }
    String printString(const CVariantString& text) const { return printValue(&text); }

    /// Escapes the backslash, the quotation mark, NUL and the five control characters that have a letter.
    static String escapeString(const String& text);

private:
    const bool pretty;
};

String printJson(const IVariant* value, bool pretty);

} // namespace lumo
