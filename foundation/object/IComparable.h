#pragma once

#include "foundation/object/IBase.h"

#include <cstdint>

namespace lumo {

/// The natural order of objects, by which containers sort them.
class IComparable : public virtual IBase {
public:
    /// Negative when this object comes first, 0 when the two are equal, positive when `other` comes first.
    virtual int32_t compareTo(const IBase* other) const = 0;
};

} // namespace lumo
