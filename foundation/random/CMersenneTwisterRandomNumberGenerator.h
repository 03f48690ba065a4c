#pragma once

#include "foundation/object/CObject.h"
#include "foundation/sync/Mutex.h"

#include <array>
#include <cstdint>

namespace lumo {

/// MT19937, seeded from the clock. Any thread may use it.
class CMersenneTwisterRandomNumberGenerator final : public CObject {
public:
    CMersenneTwisterRandomNumberGenerator();

    void seed(uint32_t value);
    uint32_t next();

private:
    static constexpr size_t degree = 624;

    void regenerate();

    P<IMutex> mutex = createMutex();
    std::array<uint32_t, degree> state;
    size_t stateIndex = degree;
};

CMersenneTwisterRandomNumberGenerator* getRandomNumberGenerator();

} // namespace lumo
