/*
 * Covers the variant tree: its text form, the order and the strict kinds of a map, and how deep a
 * clone goes. The tests build trees through the create functions and compare text or pointers, so
 * both the printed form and the sharing of nodes are fixed here.
 */
#include "foundation/object/Cast.h"
#include "foundation/values/IValueList.h"
#include "foundation/values/Variants.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(Variants, EveryKindSurvivesCloningAndReadsAsText)
{
    const P<CVariantArray> array = createVariantArray();
    EXPECT_EQ(array->toString(), L"");
    for (const P<IVariant>& element : std::initializer_list<P<IVariant>>{
             createVariantString(L""), createVariantInt64(-1), createVariantString(L"x"), createVariantBoolean(true),
             createVariantDouble(0.5), createVariantNull(), makeObject<CVariantUInt64>(UINT64_MAX)})
        array->add(element);

    const P<CVariantArray> copy = checkedDynamicCast<CVariantArray>(array->clone());
    // The text opens with a comma because the first element is an empty string, which still counts
    // as an element.
    EXPECT_EQ(copy->toString(), L", -1, x, true, 0.5, null, 18446744073709551615");
    // A clone holds elements of its own, of the same kinds as before.
    EXPECT_NE(copy->get(1), array->get(1));
    EXPECT_TRUE(dynamicCast<CVariantInt64>(copy->get(1)));
}

TEST(Variants, AMapOrdersItsKeysByCodePoint)
{
    const P<CVariantMap> map = createVariantMap();
    // Upper case sorts before lower case, as B is 0x42 and a is 0x61, and the order of insertion
    // plays no part.
    for (const wchar_t* key : {L"b", L"gone", L"B", L"a"})
        map->setInt64(key, 1);
    // The narrow key replaces the entry of the wide one, and %s must come out as plain text rather
    // than be taken for a format.
    map->set("b", createVariantString(L"%s"));
    map->remove(L"gone");

    EXPECT_EQ(map->toString(), L"Key: B\nValue: 1\nKey: a\nValue: 1\nKey: b\nValue: %s\n");
    EXPECT_EQ(String(enumNextString(*map->getKeys()->getReverseEnum())), L"b");
    EXPECT_FALSE(map->contains(L"A"));
}

TEST(Variants, AMapsGettersAcceptOnlyTheirOwnKind)
{
    const P<CVariantMap> map = createVariantMap();
    map->setInt64(L"integer", 2);
    map->setDouble(L"double", 2.0);
    map->set(L"text", createVariantString(L"true"));
    map->set(L"flag", createVariantBoolean(true));

    // Nothing is converted: the integer 2 is no double, the double 2.0 is no integer, and the text
    // "true" is no boolean.
    for (const String key : {L"integer", L"double", L"text", L"flag", L"missing"}) {
        EXPECT_EQ(map->getInt64(key, -1), key == L"integer" ? 2 : -1);
        EXPECT_EQ(map->getDouble(key, -1), key == L"double" ? 2 : -1);
        EXPECT_EQ(map->getString(key, L"default"), key == L"text" ? L"true" : L"default");
        EXPECT_EQ(map->getBool(key, false), key == L"flag");
        EXPECT_EQ(map->getMap(key, map), map);
    }
}

TEST(Variants, ANestedMapIsSharedButNotWithAClone)
{
    const P<CVariantMap> outer = createVariantMap();
    outer->set(L"inner", createVariantMap());
    // The clone is taken before n is added, so a shared inner map would show n in both trees.
    const P<CVariantMap> copy = checkedDynamicCast<CVariantMap>(outer->clone());

    outer->getMap(L"inner")->setInt64(L"n", 1);
    EXPECT_TRUE(outer->getMap(L"inner")->contains(L"n"));
    EXPECT_FALSE(copy->getMap(L"inner")->contains(L"n"));
}

} // namespace
} // namespace lumo
