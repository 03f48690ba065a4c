#include "foundation/random/CMersenneTwisterRandomNumberGenerator.h"

#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/random/Clock.h"

namespace lumo {

CMersenneTwisterRandomNumberGenerator::CMersenneTwisterRandomNumberGenerator()
{
    seed(static_cast<uint32_t>(getClockMillis()));
}

void CMersenneTwisterRandomNumberGenerator::seed(uint32_t value)
{
    const MutexLock lock{mutex};
    state[0] = value;
    for (uint32_t i = 1; i < degree; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ state[i - 1] >> 30) + i;
    stateIndex = degree;
}

uint32_t CMersenneTwisterRandomNumberGenerator::next()
{
    const MutexLock lock{mutex};
    if (stateIndex == degree)
        regenerate();

    uint32_t value = state[stateIndex++];
    value ^= value >> 11;
    value ^= value << 7 & 0x9D2C5680u;
    value ^= value << 15 & 0xEFC60000u;
    return value ^ value >> 18;
}

void CMersenneTwisterRandomNumberGenerator::regenerate()
{
    constexpr size_t middleWord = 397;
    constexpr uint32_t upperBit = 0x80000000u;
    constexpr uint32_t twistMatrix = 0x9908B0DFu;

    for (size_t k = 0; k < degree; ++k) {
        const uint32_t joined = (state[k] & upperBit) | (state[(k + 1) % degree] & ~upperBit);
        state[k] = state[(k + middleWord) % degree] ^ joined >> 1 ^ (joined & 1 ? twistMatrix : 0);
    }
    stateIndex = 0;
}

CMersenneTwisterRandomNumberGenerator* getRandomNumberGenerator()
{
    return getDefaultService<CMersenneTwisterRandomNumberGenerator>().get();
}

} // namespace lumo
