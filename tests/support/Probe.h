#pragma once

#include "foundation/object/CObject.h"

#include <functional>

namespace support {

/// An object that shows its count and tells when it is destroyed.
class Probe : public lumo::CObject {
public:
    explicit Probe(std::function<void()> onDestruction = [] {}) : onDestruction(std::move(onDestruction)) {}
    ~Probe() override { onDestruction(); }

    int32_t getReferenceCount() const { return referenceCount; }

private:
    std::function<void()> onDestruction;
};

} // namespace support
