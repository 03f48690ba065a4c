/*
 * Compares the library's generator with std::mt19937 after explicit seeding and after seeding from
 * the clock, and checks that the process shares one instance.
 */
#include "foundation/random/CMersenneTwisterRandomNumberGenerator.h"
#include "foundation/random/Clock.h"

#include <gtest/gtest.h>

#include <random>

using namespace lumo;

TEST(MersenneTwister, MatchesTheStandardOneAfterEverySeeding)
{
    CMersenneTwisterRandomNumberGenerator generator;
    for (const uint32_t seed : {0u, 5489u, 0xFFFFFFFFu}) {
        generator.seed(seed);
        std::mt19937 standard{seed};
        // 2000 draws renew the 624-word state several times.
        for (int draw = 0; draw < 2000; ++draw)
            ASSERT_EQ(generator.next(), standard()) << "seed " << seed << ", draw " << draw;
    }
}

TEST(MersenneTwister, StartsFromTheClock)
{
    int64_t millis = getClockMillis();
    const uint32_t first = CMersenneTwisterRandomNumberGenerator{}.next();
    const int64_t end = getClockMillis();

    // The seed is a millisecond between the two clock readings, cut to 32 bits, so trying each one
    // must find it.
    while (millis <= end && std::mt19937{static_cast<uint32_t>(millis)}() != first)
        ++millis;
    EXPECT_LE(millis, end);
}

TEST(MersenneTwister, IsOneServiceForTheProcess)
{
    getRandomNumberGenerator()->seed(5489);
    EXPECT_EQ(getRandomNumberGenerator()->next(), std::mt19937{5489}());
}
