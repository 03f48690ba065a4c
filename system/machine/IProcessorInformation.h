#pragma once

#include "foundation/object/IBase.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

/// What the processor says of itself. What it does not say is 0 or empty.
class IProcessorInformation : public virtual IBase {
public:
    virtual String getVendor() const = 0;
    virtual String getBrand() const = 0;

    // The fields of the signature as they stand: model and family do not include their extensions.

    virtual int32_t getStepping() const = 0;
    virtual int32_t getModel() const = 0;
    virtual int32_t getFamily() const = 0;
    virtual int32_t getType() const = 0;
    virtual int32_t getExtendedModel() const = 0;
    virtual int32_t getExtendedFamily() const = 0;
    virtual int32_t getBrandIndex() const = 0;

    /// Of the second-level cache, in bytes.
    virtual int32_t getCacheLineSize() const = 0;
    /// The processor's code for it, not the number of ways.
    virtual int32_t getCacheAssociativity() const = 0;
    /// In kilobytes.
    virtual int32_t getCacheSize() const = 0;

    /// The logical processors that Windows counts.
    virtual int32_t getProcessorCount() const = 0;
    /// The cores that one package can address.
    virtual int32_t getCoreCount() const = 0;
};

} // namespace lumo
