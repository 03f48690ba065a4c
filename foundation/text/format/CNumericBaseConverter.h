#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/String.h"

#include <string>

namespace lumo {

/// Writes numbers in an alphabet of the caller's, whose length is the base.
class CNumericBaseConverter final : public CObject {
public:
    /// Raises `CInvalidArgError` for fewer than two digits.
    explicit CNumericBaseConverter(const char* digits);

    int32_t getBase() const { return static_cast<int32_t>(digits.size()); }

    /// Raises `CInvalidArgError` for a character outside the alphabet.
    int32_t digitValue(char digit) const;

    using CObject::toString;

    /// Zero is "0" in every alphabet.
    String toString(uint64_t value) const;

private:
    std::string digits;
};

} // namespace lumo
