/*
 * Checks how the simple array grows and shrinks, and how the frail array mixes counted and
 * uncounted entries. Reference counts on probe objects reveal which entries hold what they point
 * to.
 */
#include "foundation/containers/TFrailArray.h"
#include "tests/support/Probe.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using support::Probe;

TEST(SimpleArray, GrowsByItsStep)
{
    // A step of 4 reaches 12 for eleven elements (4, 8, 12), while zero and negative steps both
    // end at 20.
    for (const auto& [step, capacityForEleven] : {std::pair{0, 20}, {-5, 20}, {4, 12}}) {
        TSimpleArray<P<IBase>> array{step};
        for (int count = 0; count < 11; ++count)
            array.add(nullptr);
        EXPECT_EQ(array.getCapacity(), capacityForEleven);
        array.insertGap(0, 50);
        // The gap needs 11 + 50 = 61 places, more than one step provides, so the capacity becomes
        // exactly that.
        EXPECT_EQ(array.getCapacity(), 61);
    }
}

TEST(SimpleArray, ReleasesWhatASmallerCapacityCuts)
{
    const P<Probe> probe = makeObject<Probe>();
    TSimpleArray<P<IBase>> array;
    array.add(probe);
    array.add(probe);
    array.setCapacity(1);
    EXPECT_EQ(array.getCount(), 1);
    EXPECT_EQ(probe->getReferenceCount(), 2);
}

TEST(FrailArray, HoldsOnlyTheListenersItWasToldToHold)
{
    const P<Probe> held = makeObject<Probe>();
    const P<Probe> frail = makeObject<Probe>();
    {
        TFrailArray<Probe> listeners;
        listeners.addFrail(frail.get());
        listeners.add(held.get());
        listeners.addFrail(frail.get());
        EXPECT_TRUE(listeners.remove(frail.get()));
        // Removal took just the first of the two frail entries, so held moves to index 0 and the
        // other frail entry to 1.
        EXPECT_EQ(listeners.get(0).get(), held.get());
        EXPECT_EQ(held->getReferenceCount(), 2);
        EXPECT_EQ(frail->getReferenceCount(), 1);

        const PFrail<Probe> beingTold = listeners.get(1);
        EXPECT_EQ(frail->getReferenceCount(), 2);
    }
    EXPECT_EQ(held->getReferenceCount(), 1);
    EXPECT_EQ(frail->getReferenceCount(), 1);
}

TEST(FrailArray, GivesNullForAnEntryOfAnotherType)
{
    TFrailArray<Probe> listeners;
    listeners.entries->add({makeObject<CObject>().get(), true});
    EXPECT_FALSE(listeners.get(0));
}

} // namespace
} // namespace lumo
