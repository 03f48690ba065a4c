/*
 * Checks reference counting, frail pointers and the library's casts. Probes call back when
 * destroyed and expose their count, so the pointer tests can see each reference come and go. The
 * cast tests use a router object whose answer to queryCast is set field by field: a refusal, a
 * redirect, or a chain of delegates.
 */
#include "foundation/errors/ObjectErrors.h"
#include "foundation/object/Cast.h"
#include "foundation/object/PFrail.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/Probe.h"

#include <thread>

using namespace lumo;
using support::Probe;

namespace casts {

class IFace : public virtual IBase {};
class CFace final : public CObject, public virtual IFace {};

/// Has the face itself, and answers casts as it is told.
template <class... Faces>
struct Router final : CObject, virtual Faces... {
    // The cast code asks this before it looks at the object's own type. Returning false forbids
    // the cast, whatever the two out parameters hold.
    bool queryCast(const std::type_info&, IBase*& redirectOut, const CastDelegate*& delegatesOut) const override
    {
        redirectOut = redirect;
        delegatesOut = delegates;
        return allows;
    }

    bool allows = true;
    IBase* redirect = nullptr;
    const CastDelegate* delegates = nullptr;
};

} // namespace casts

using namespace casts;

TEST(Objects, LiveUntilTheirLastPointerGoes)
{
    int destructions = 0;
    P<Probe> first = makeObject<Probe>([&] { ++destructions; });
    Probe* const probe = first.get();
    EXPECT_EQ(probe->getReferenceCount(), 1);

    P<IBase> fromRaw = probe;
    PC<IBase> fromDerived = first;
    EXPECT_EQ(probe->getReferenceCount(), 3);

    // Moving hands over first's reference and drops the one fromRaw had, so three become two.
    fromRaw = std::move(first);
    // Self-assignment must not release the object or change its count.
    fromRaw = *&fromRaw;
    EXPECT_FALSE(first);
    EXPECT_EQ(probe->getReferenceCount(), 2);

    fromRaw = nullptr;
    EXPECT_EQ(destructions, 0);
    fromDerived = nullptr;
    EXPECT_EQ(destructions, 1);
}

TEST(Objects, AreDestroyedOnceEvenIfTheDestructorTakesAReference)
{
    int destructions = 0;
    Probe* probe = nullptr;
    // The callback captures the variable by reference, so it sees the pointer assigned here and
    // not the null it held before.
    probe = new Probe{[&] {
        ++destructions;
        // This raises the count from zero and lets it fall to zero again during destruction, which
        // must not start a second one.
        const P<Probe> briefly = probe;
    }};
    probe->release();
    EXPECT_EQ(destructions, 1);
}

TEST(Objects, CanBeSharedBetweenThreads)
{
    const auto probe = makeObject<Probe>();
    const auto copyOften = [&] {
        for (int i = 0; i < 100'000; ++i)
            const P<Probe> copy = probe;
    };
    std::thread other{copyOften};
    copyOften();
    other.join();
    // An increment or decrement lost between the two threads would leave a different count.
    EXPECT_EQ(probe->getReferenceCount(), 1);
}

TEST(Objects, DescribeThemselvesByTheirClass)
{
    EXPECT_EQ(makeObject<CFace>()->toString(), L"class casts::CFace object");
}

TEST(FrailPointers, CountOnlyWhenAskedTo)
{
    const auto probe = makeObject<Probe>();
    const PFrail<Probe> weak{probe.get(), false};
    // Copying takes over the mode as well as the pointer, so the copy of an uncounted pointer is
    // uncounted too.
    PFrail<Probe> copy = weak;
    EXPECT_EQ(probe->getReferenceCount(), 1);

    copy = PFrail<Probe>{probe.get(), true};
    PFrail<Probe> second = copy;
    EXPECT_EQ(probe->getReferenceCount(), 3);

    // Assigning an uncounted pointer gives up the reference that copy held before.
    copy = weak;
    second.clear();
    EXPECT_EQ(probe->getReferenceCount(), 1);
    EXPECT_FALSE(second);
}

TEST(Casts, FollowTheRunTimeType)
{
    const P<IBase> face = makeObject<CFace>();
    const P<IBase> plain = makeObject<CObject>();

    EXPECT_EQ(dynamicCast<IBase>(dynamicCast<IFace>(face)), face.get());
    EXPECT_EQ(dynamicCast<IFace>(plain), nullptr);
    // A null pointer passes through even the checked cast without an error.
    EXPECT_EQ(checkedDynamicCast<IFace>(P<IBase>{}), nullptr);
    EXPECT_EQ(support::descriptionOf<CCastError>([&] { checkedDynamicCast<IFace>(plain); }),
              L"Error casting a 'class lumo::CObject' object to 'class casts::IFace'.");
}

TEST(Casts, CanBeForbiddenOrRedirected)
{
    const auto router = makeObject<Router<IFace>>();
    const auto face = makeObject<CFace>();
    const auto plain = makeObject<CObject>();

    router->redirect = face.get();
    // The redirect wins although the router has the face itself. Passing false turns redirects off
    // and yields the router.
    EXPECT_EQ(dynamicCast<IFace>(router), face.get());
    EXPECT_EQ(dynamicCast<IFace>(router, false), router.get());

    router->redirect = plain.get();
    // A redirect that leads to an object without the face fails the cast; the router's own face is
    // not used instead.
    EXPECT_EQ(dynamicCast<IFace>(router), nullptr);

    router->redirect = nullptr;
    router->allows = false;
    EXPECT_THROW(checkedDynamicCast<IFace>(router), CCastError);
}

TEST(Casts, TryDelegatesInOrderWithoutFollowingTheirRedirects)
{
    const auto router = makeObject<Router<>>();
    const auto redirecting = makeObject<Router<>>();
    const auto wanted = makeObject<CFace>();
    const auto other = makeObject<CFace>();
    redirecting->redirect = other.get();

    // The chain is built from its end because each delegate points to the next. The first lacks
    // the face and its redirect to other is ignored, so the second answers and the third is not
    // needed.
    const CastDelegate third{other.get()};
    const CastDelegate second{wanted.get(), nullptr, &third};
    const CastDelegate first{redirecting.get(), nullptr, &second};
    router->delegates = &first;
    EXPECT_EQ(dynamicCast<IFace>(router), wanted.get());
}
