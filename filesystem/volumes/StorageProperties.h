#pragma once

#include "foundation/text/String.h"

#include <array>
#include <cstdint>

namespace lumo::win32 {

/// A device's `STORAGE_DEVICE_DESCRIPTOR` and the texts behind it, as its driver wrote them.
struct StorageProperties {
    std::array<uint8_t, 10000> bytes{};

    /// The medium can be taken out, or the device sits on a bus made for unplugging.
    bool isRemovable() const;

    /// Without padding, and not yet decoded. Empty when there is none, or when it does not lie within the bytes.
    String getRawSerialNumber() const;
};

} // namespace lumo::win32
