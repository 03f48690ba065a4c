#pragma once

#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

struct SystemOSVersion {
    uint32_t majorVersion = 0;
    uint32_t minorVersion = 0;
    uint32_t buildNumber = 0;
    uint32_t platformId = 0;
    uint32_t servicePackMajor = 0;
    uint32_t servicePackMinor = 0;
    bool isNT = false;
    String name;
};

/// In bytes.
struct SystemMemoryStatus {
    uint64_t totalVirtual = 0;
    uint64_t availableVirtual = 0;
    uint64_t totalPhysical = 0;
    uint64_t availablePhysical = 0;
};

/// The flags of `ISystem::setExecutionState`.
namespace executionState {

constexpr int32_t continuous = 2; ///< Until the next call that has this flag; otherwise the idle timers only restart.
constexpr int32_t displayRequired = 4;
constexpr int32_t systemRequired = 8;

} // namespace executionState
} // namespace lumo
