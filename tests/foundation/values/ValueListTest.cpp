/*
 * Pins down how a value list stores and finds its entries: by names that may or may not fold case,
 * through typed getters with defaults, and across copies. Several tests compare pointers rather
 * than contents, because what a copy or a getter shares with the list is part of the behaviour.
 * Enumerations are held across changes to the list to show when they look at it again.
 */
#include "foundation/errors/ObjectErrors.h"
#include "foundation/io/IURI.h"
#include "foundation/text/format/NumberConversion.h"
#include "foundation/values/CValueList.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ValueList, FoldsCaseOnlyWhenAskedAndKeepsTheFirstSpelling)
{
    CValueList folding{false};
    EXPECT_TRUE(folding.setInt(L"Width", 5));
    // A setter returns true only for a new name; here it replaces the 5 and keeps the spelling of
    // the first call.
    EXPECT_FALSE(folding.setInt("WIDTH", 6));
    EXPECT_EQ(folding.getInt(L"width", 0), 6);

    const P<IConstEnum> names = folding.getNameEnum();
    // The count is given as -1 although one name follows, so a caller has to walk on until
    // CEndOfEnumError.
    EXPECT_EQ(names->getCount(), -1);
    EXPECT_EQ(String(constEnumNextString(*names)), L"Width");
    EXPECT_THROW(names->nextConst(), CEndOfEnumError);

    CValueList exact{true};
    exact.setInt(L"Width", 5);
    EXPECT_FALSE(exact.hasValue(L"WIDTH"));
}

TEST(ValueList, TypedGettersFallBackToTheirDefault)
{
    CValueList list{true};
    const String text = L"7";
    list.setInt64(L"long", INT64_MAX);
    list.setFloat(L"float", 1.5f);
    list.setDouble(L"double", 0.1);
    list.setBool(L"flag", true);
    list.setString(L"text", text);
    list.setString(L"no text", nullString);
    list.setObject(L"nothing", nullptr);

    EXPECT_EQ(list.getInt64(L"long", 0), INT64_MAX);
    EXPECT_EQ(list.getDouble(L"float", 0), 1.5);
    EXPECT_EQ(list.getFloat(L"double", 0), 0.1f);
    EXPECT_TRUE(list.getBool(L"flag", false));
    // Comparing the pointers shows that the very same string object comes back, not an equal one.
    EXPECT_EQ(list.getString(L"text", L"").get(), text.get());
    EXPECT_TRUE(list.hasValue(L"nothing"));
    // A value of another kind, a null string, a null object and a missing name all lead to the
    // default, although the first three are entries of the list.
    for (const wchar_t* name : {L"flag", L"no text", L"nothing", L"absent"}) {
        EXPECT_EQ(list.getInt(name, -3), -3) << name;
        EXPECT_EQ(list.getString(name, L"default"), L"default") << name;
        EXPECT_TRUE(getStringOrNull(list, name).isNull()) << name;
        EXPECT_EQ(list.getValueList(name, &list), &list) << name;
        EXPECT_FALSE(list.getURI(name, nullptr)) << name;
    }
}

TEST(ValueList, KeepsEveryEntryThroughGrowthAndRemoval)
{
    CValueList list{true};
    for (int32_t number = 0; number < 200; ++number)
        list.setInt(intToString(number), number);
    for (int32_t number = 0; number < 200; number += 2)
        EXPECT_TRUE(list.remove(intToString(number)));
    for (int32_t number = 0; number < 200; ++number)
        EXPECT_EQ(list.getInt(intToString(number), -1), number % 2 ? number : -1);

    const P<IConstEnum> names = list.getNameEnum();
    // The enumeration made before the clearing still yields the 100 odd names; only its reset
    // looks at the list again and finds the single new one.
    list.clear();
    EXPECT_FALSE(list.remove(L"1"));
    EXPECT_EQ(takeRest(*names).size(), 100u);
    list.setInt(L"again", 1);
    names->reset();
    EXPECT_EQ(takeRest(*names).size(), 1u);
}

TEST(ValueList, ACopySharesTheValuesAndTheTreatmentOfCase)
{
    CValueList source{false};
    source.setInt(L"Width", 5);
    // Assigning a list to itself must not empty it before it is read.
    source.assign(source);

    const P<IValueList> copy = source.clone();
    EXPECT_EQ(copy->getValue(L"WIDTH"), source.getValue(L"Width"));
    // Setting a value replaces the entry in the copy only, so sharing the value objects does not
    // tie the lists together.
    copy->setInt(L"Width", 6);
    EXPECT_EQ(source.getInt(L"Width", 0), 5);

    CValueList outer{true};
    outer.setValue(L"inner", source.clone());
    // The inner list is held by an entry that the assignment drops, so it has to outlive the
    // removal of that entry. Afterwards the outer list folds case too, which is why WIDTH finds
    // Width.
    const IValueList& inner = *outer.getValueList(L"inner", nullptr);
    outer.assign(inner);
    EXPECT_FALSE(outer.hasValue(L"inner"));
    EXPECT_EQ(outer.getInt(L"WIDTH", 0), 5);
}

TEST(ValueList, ArraysOfListsAreCopiedAndHoldOnlyLists)
{
    const P<IArray> mixed = createArray();
    mixed->add(makeObject<CValueList>(true));
    mixed->add(String(L"no list").get());

    CValueList list{true};
    list.setValueListArray(L"lists", *mixed);
    // Clearing the returned array leaves the stored one alone, so the next call still finds two
    // elements.
    list.getValueListArray(L"lists")->clear();
    const P<IArray> lists = list.getValueListArray(L"lists");
    ASSERT_EQ(lists->getCount(), 2);
    EXPECT_EQ(lists->at(0), mixed->at(0));
    // The string was not a list and became null when the array was stored, which keeps the
    // positions of the others.
    EXPECT_EQ(lists->at(1), nullptr);

    // Stored as a plain value, the array keeps its string, and the getter throws on it instead of
    // giving null.
    list.setValue(L"mixed", mixed);
    EXPECT_THROW(list.getValueListArray(L"mixed"), CCastError);
    EXPECT_TRUE(list.getValueListArray(L"absent")->isEmpty());

    const P<IEnum> elements = mixed->getEnum();
    // The first element is a list and not a string: it reads as null, but the enumeration still
    // moves past it.
    EXPECT_FALSE(enumNextString(*elements));
    EXPECT_EQ(String(enumNextString(*elements)), L"no list");
}

} // namespace
} // namespace lumo
