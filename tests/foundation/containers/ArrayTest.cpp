#include "foundation/errors/ObjectErrors.h"
#include "tests/foundation/containers/Letters.h"
#include "tests/support/PrintString.h"
#include "tests/support/Probe.h"

#include <functional>

namespace lumo {
namespace {

using Arrays = support::Letters;

TEST_F(Arrays, EditsGiveTheExpectedOrder)
{
    P<IArray> a;
    const struct {
        const char* before;
        std::function<void()> edit;
        const char* after;
    } cases[] = {
        {"AB", [&] { a->insert(-1, letter('X')); }, "ABX"},
        {"AB", [&] { a->insert(0, letter('X')); }, "XAB"},
        {"AB", [&] { a->insertBefore(letter('B'), letter('X')); }, "AXB"},
        {"AB", [&] { a->insertBefore(letter('Z'), letter('X')); }, "ABX"},
        {"AB", [&] { a->addArray(*arrayOf("0123456789XY")); }, "AB0123456789XY"},
        {"AB", [&] { a->addEnum(*uncounted(arrayOf("X-"))); }, "ABX-"},
        {"ABC", [&] { a->insertEnum(1, *arrayOf("XY")->getEnum()); }, "AXYBC"},
        {"ABC", [&] { a->insertEnum(1, *uncounted(arrayOf("XY"))); }, "AXYBC"},
        {"ABC", [&] { a->insertEnumBefore(letter('C'), *arrayOf("XY")->getEnum()); }, "ABXYC"},
        {"ABC", [&] { a->insertArrayBefore(letter('Z'), *arrayOf("XY")); }, "ABCXY"},
        {"ABC", [&] { a->insertArray(1, *a); }, "AABCBC"},
        {"ABC", [&] { a->insertEnum(1, *a->getEnum()); }, "AABCBC"},
        {"ABC", [&] { a->addEnum(*uncounted(a)); }, "ABCABC"},
        {"ABA", [&] { EXPECT_TRUE(a->remove(letter('A'))); }, "BA"},
        {"ABA", [&] { EXPECT_FALSE(a->remove(letter('Z'))); }, "ABA"},
        {"ABC", [&] { a->removeAt(1); }, "AC"},
        {"ABACA", [&] { a->removeArray(*arrayOf("AA")); }, "BCA"},
        {"ABC", [&] { a->removeEnum(*arrayOf("CA")->getEnum()); }, "B"},
        {"ABC", [&] { a->removeEnum(*a->getEnum()); }, ""},
        {"ABC", [&] { a->moveTo(0, letter('C')); }, "CAB"},
        {"CAB", [&] { a->moveTo(-1, letter('A')); }, "CBA"},
        {"ABC", [&] { a->moveTo(1, letter('X')); }, "AXBC"},
        {"ABCD", [&] { a->moveElement(2, 0); }, "BACD"},
        {"ABCD", [&] { a->moveElement(1, 1); }, "ABCD"},
        {"ABCD", [&] { a->moveElement(0, 3), a->setCount(5); }, "DABC-"},
        {"ABC", [&] { a->setCount(1), a->setCount(3); }, "A--"},
        {"ABC", [&] { a->set(1, letter('X')), a->trimToSize(); }, "AXC"},
        {"b-a", [&] { a->sortNatural(true); }, "-ab"},
        {"b-a", [&] { a->sortNatural(false); }, "ba-"},
        {"qwertyuiop", [&] { a->sortNatural(true); }, "eiopqrtuwy"},
    };
    for (const auto& c : cases) {
        a = arrayOf(c.before);
        c.edit();
        EXPECT_EQ(spell(a), c.after) << "case " << &c - cases;
    }
}

TEST_F(Arrays, SearchByIdentityNotByValue)
{
    const P<IArray> array = arrayOf("ABA-");
    EXPECT_EQ(array->indexOf(letter('A')), 0);
    EXPECT_EQ(array->indexOfFrom(1, letter('A')), 2);
    EXPECT_EQ(array->indexOfFrom(4, letter('A')), -1);
    EXPECT_EQ(array->indexOf(nullptr), 3);
    EXPECT_FALSE(array->contains(String(L"A").get()));
}

TEST_F(Arrays, ReleaseAnElementAsItGoesAndAreWholeByThen)
{
    const std::function<void(IArray&)> removals[] = {
        [](IArray& a) { a.removeAt(0); }, [](IArray& a) { a.remove(a.at(0)); }, [](IArray& a) { a.setCount(0); },
        [](IArray& a) { a.removeAll(); }};
    for (const auto& removal : removals) {
        const P<IArray> array = createArray();
        array->add(makeObject<support::Probe>([&] { array->addArray(*arrayOf("0123456789AB")); }));
        removal(*array);
        EXPECT_EQ(spell(array), "0123456789AB");
    }
}

TEST_F(Arrays, KeepThePlacesOfAnEnumeratorThatEndsEarly)
{
    const P<IEnum> started = arrayOf("XYZ")->getEnum();
    started->next();
    const P<IArray> array = arrayOf("A");
    EXPECT_THROW(array->addEnum(*started), CEndOfEnumError);
    EXPECT_EQ(spell(array), "AYZ-");
}

TEST_F(Arrays, SortPassesItsUserDataAndMovesTiesAsAHeapDoes)
{
    const P<IArray> array = arrayOf("ABCD");
    int comparisons = 0;
    array->sort([](const P<IBase>*, const P<IBase>*, void* count) { return ++*static_cast<int*>(count), 0; },
                &comparisons);
    EXPECT_EQ(spell(array), "BCDA");
    EXPECT_EQ(comparisons, 6);
}

TEST_F(Arrays, NaturalSortRefusesWhatCannotCompare)
{
    const P<IArray> array = createArray();
    array->add(createArray());
    array->add(createArray());
    EXPECT_THROW(array->sortNatural(true), CCastError);
    EXPECT_EQ(array->toString(), L"class lumo::CArray object");
}

TEST_F(Arrays, ConstantOnesTakeBothKindsOfArray)
{
    const P<IConstArray> array = createConstArray();
    array->addEnum(*arrayOf("CA")->getConstEnum());
    array->insertArrayBefore(letter('A'), *arrayOf("B"));
    array->insertArrayBefore(letter('B'), *array);
    EXPECT_EQ(spell(getArrayEnum(array)), "CCBABA");
    array->sortNatural(true);
    EXPECT_EQ(spell(array), "AABBCC");
}

} // namespace
} // namespace lumo
