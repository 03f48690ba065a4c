/*
 * Checks the registry that creates a service on first request, keeps it, and destroys its services
 * in reverse order. Creators count themselves and leave their letter in a string when their probe
 * dies, which makes creation and destruction visible. Further tests cover a creator that throws,
 * two threads asking for one service, and the teardown of the process's own registry.
 */
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/sync/Signal.h"
#include "tests/support/Probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using namespace lumo;
using support::Probe;

namespace {

/// Creators are plain functions, so they reach the running test through `current`.
class Registry : public testing::Test {
protected:
    Registry() { current = this; }

    static P<Probe> makeService(char name)
    {
        ++current->creations;
        return makeObject<Probe>([name] { current->destroyed += name; });
    }

    static const P<Probe>& get(char name, P<Probe> (*create)())
    {
        static char keys[128];
        // A service is identified by an address, so each ASCII letter gets its own byte of the
        // array as key. A character outside 0 to 127 would index beyond it.
        return current->registry->get(&keys[static_cast<int>(name)], create);
    }

    static inline Registry* current;

public:
    std::atomic<int> creations = 0;
    std::string destroyed;
    P<ISignal> creatorEntered = createSignal();
    P<ISignal> creatorMayReturn = createSignal();
    // Declared last and so destroyed first, while the string that dying probes write to still
    // exists.
    P<CGlobalObjFactory> registry = makeObject<CGlobalObjFactory>();
};

} // namespace

TEST_F(Registry, MakesEachServiceOnceAndDestroysTheNewestFirst)
{
    const auto createA = [] { return makeService('a'); };
    const P<Probe>& a = get('a', createA);
    get('c', [] {
        get('b', [] { return makeService('b'); });
        return makeService('c');
    });

    EXPECT_EQ(&get('a', createA), &a);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(creations, 3);

    registry = nullptr;
    // The request for c began before that for b, but c was finished after it, so c counts as the
    // newest and goes first.
    EXPECT_EQ(destroyed, "cba");
}

TEST_F(Registry, TriesAgainAfterACreatorThrew)
{
    EXPECT_THROW(get('a', []() -> P<Probe> { throw CError(L"not now"); }), CError);

    // From another thread, which would wait for ever had a mutex stayed locked.
    std::thread{[] { EXPECT_TRUE(get('a', [] { return makeService('a'); })); }}.join();
}

TEST_F(Registry, ServesExistingServicesWhileOneCreatorRunsForAllWhoAsk)
{
    const auto createOld = [] { return makeService('o'); };
    const auto requestSlow = [] {
        get('s', [] {
            current->creatorEntered->set();
            current->creatorMayReturn->wait(-1);
            return makeService('s');
        });
    };
    get('o', createOld);

    std::thread first{requestSlow};
    std::thread second{requestSlow};
    // From here on the slow creator is known to be running, so the next request shows that it does
    // not block services that already exist.
    creatorEntered->wait(-1);
    EXPECT_TRUE(get('o', createOld));
    creatorMayReturn->set();
    first.join();
    second.join();
    // One creation for "o" and one for "s": the second thread got the first one's result.
    EXPECT_EQ(creations, 2);
}

namespace {

/// Runs while the process's own registry is torn down, after GoogleTest has gone; so it reports by exit code.
P<Probe> createLastWitness()
{
    return makeObject<Probe>([] {
        bool refused = false;
        try {
            // Asking for a service during teardown must throw a CError instead of creating one
            // anew.
            getStringLocalizer();
        } catch (const CError&) {
            refused = true;
        }
        // Building this error must work without the localizer, falling back to the standard text.
        const CReadOnlyError localized{L"caf\u00E9"};
        if (!refused || !std::strstr(localized.what(), "(caf\xE9) is read-only"))
            std::abort();
    });
}

} // namespace

TEST(Unloading, LeavesAServicesDestructorStringsAndErrorsButNoServices)
{
    // The witness is merely created here; its check runs when the registry destroys it at the end
    // of the process.
    getService<Probe, createLastWitness>();
    EXPECT_FALSE(CGlobalObjFactory::isDestroyed());
}
