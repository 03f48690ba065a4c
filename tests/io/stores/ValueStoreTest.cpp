/*
 * Runs the same checks against XML, JSON and registry stores, so that a caller can swap one for
 * another. Most tests change the fixture's store, flush it and look at the result through a second
 * store opened for reading, which shows what was really saved and not what the first one
 * remembers. Two tests at the end cover the manager that picks a store for a URI: what it
 * declines, and how it counts registrations.
 */
#include "io/stores/CValueStoreManager.h"
#include "io/stores/FileValueStoreFactories.h"
#include "tests/io/stores/StoreFixture.h"

using namespace lumo;
using namespace support;
using namespace std::string_view_literals;

namespace {

class EveryStore : public testing::WithParamInterface<StoreKind>, public StoreFixture {
protected:
    EveryStore() : StoreFixture(GetParam()) {}

    /// What another program would see.
    P<IValueStore> reopen() const
    {
        // Without the flush, the second store could miss changes that the first still holds.
        store->flush();
        return open(OpenMode::read);
    }

    // Initialised after the base class, whose folder and key it needs, and destroyed before them.
    const P<IValueStore> store = open();
};

std::string nameOf(const testing::TestParamInfo<StoreKind>& info)
{
    // In the order of the kinds in the instantiation below, since the index picks the name.
    constexpr const char* names[] = {"Xml", "Json", "Registry"};
    return names[info.index];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Stores, EveryStore, testing::Values(StoreKind::xml, StoreKind::json, StoreKind::registry),
                         nameOf);

TEST_P(EveryStore, TextsReadBackAsTheyWereWritten)
{
    // The sv suffix keeps the length, so "a\0b" stays three characters and is not cut at the null.
    for (const std::wstring_view view : {L""sv, L"  two  blanks "sv, L"<a b=\"c\">'&amp;\\"sv, L"&#x41;&#65;&#x"sv,
                                         L"\r\n\t\x01"sv, L"a\0b"sv, L"\uFEFF\u00A0\u00E9\U0001F600"sv}) {
        const String text = makeWCharString(view);
        // The name is a test too: a leading digit, a blank and a letter outside ASCII. Each round
        // overwrites the value of the round before.
        store->setString(L"1st n\u00E4me", text);
        bool found = false;
        EXPECT_EQ(reopen()->getString(L"1st n\u00E4me", L"default", &found), text);
        EXPECT_TRUE(found);
    }
}

TEST_P(EveryStore, NumbersAndFlagsReadBack)
{
    store->setInt(L"int", INT32_MIN);
    // INT64_MAX - 1 has no exact double: a detour through one would give 2^63.
    store->setInt64(L"long", INT64_MAX - 1);
    store->setBool(L"yes", true);
    store->setBool(L"no", false);
    store->setDouble(L"whole", 2.0);
    store->setDouble(L"small", -1.25e-20);

    const P<IValueStore> copy = reopen();
    bool found[4] = {};
    EXPECT_EQ(copy->getInt(L"int", 0, &found[0]), INT32_MIN);
    EXPECT_EQ(copy->getInt64(L"long", 0, &found[1]), INT64_MAX - 1);
    EXPECT_TRUE(copy->getBool(L"yes", false));
    // The default is the opposite of what was stored, so falling back to it would fail.
    EXPECT_FALSE(copy->getBool(L"no", true, &found[2]));
    EXPECT_EQ(copy->getDouble(L"whole", 0, &found[3]), 2.0);
    EXPECT_EQ(copy->getDouble(L"small", 0), -1.25e-20);
    EXPECT_EQ(std::ranges::count(found, true), 4);
}

TEST_P(EveryStore, AMissingValueGivesTheDefaultUntouched)
{
    // They start as true, so each getter must clear its flag itself.
    bool found[5] = {true, true, true, true, true};
    EXPECT_TRUE(store->getString(L"x", nullString, &found[0]).isNull());
    EXPECT_EQ(store->getInt(L"x", -3, &found[1]), -3);
    EXPECT_EQ(store->getInt64(L"x", INT64_MIN, &found[2]), INT64_MIN);
    EXPECT_TRUE(store->getBool(L"x", true, &found[3]));
    EXPECT_EQ(store->getDouble(L"x", 3.14159265, &found[4]), 3.14159265);
    EXPECT_EQ(std::ranges::count(found, true), 0);
}

TEST_P(EveryStore, ListsAndRemovesValuesAndSubStores)
{
    const P<IValueStore> inner = store->getSubStore(L"a", OpenMode::readWrite)->getSubStore(L"b", OpenMode::readWrite);
    inner->setInt(L"x", 1);
    inner->setInt(L"y", 2);
    // Asking for a sub-store in write mode is enough to create it: "c" holds no value and is still
    // listed.
    store->getSubStore(L"c", OpenMode::write);
    const auto reopenInner = [&] {
        return reopen()->getSubStore(L"a", OpenMode::read)->getSubStore(L"b", OpenMode::read);
    };
    EXPECT_EQ(listOf(reopen()->enumSubStoreNames()), L"a;c;");
    EXPECT_EQ(listOf(reopenInner()->enumValueNames()), L"x;y;");

    inner->removeValue(L"x");
    EXPECT_FALSE(reopenInner()->hasValue(L"x"));
    EXPECT_TRUE(reopenInner()->hasValue(L"y"));
    // "y" exists as a value only; values and sub-stores are looked up apart.
    EXPECT_FALSE(reopenInner()->hasSubStore(L"y"));

    store->removeSubStore(L"a");
    EXPECT_FALSE(reopen()->hasSubStore(L"a"));
    EXPECT_TRUE(reopen()->hasSubStore(L"c"));
}

TEST_P(EveryStore, ReloadShowsWhatAnotherStoreWrote)
{
    const P<IValueStore> other = open();
    other->setInt(L"x", 5);
    other->flush();
    store->reload();
    EXPECT_EQ(store->getInt(L"x", 0), 5);
}

TEST(ValueStoreManager, DeclinesWhatNoFactoryHandles)
{
    // An extension without a factory, a path without a scheme, and a scheme that is not a file's.
    // The result is null, not an exception.
    for (const wchar_t* text : {L"file:///C:/cfg/settings.ini", L"settings.xml", L"http://host/settings.json"})
        EXPECT_FALSE(getValueStoreManager()->openValueStore(CURI{text}, OpenMode::read)) << text;
}

TEST(ValueStoreManager, EachRegistrationNeedsItsOwnRemoval)
{
    // The file need not exist: opening it for reading still gives a store, so a null below can
    // only mean that no factory took the URI.
    const CURI uri{L"file:///C:/no such folder/settings.json"};
    const P<IValueStoreFactory> factory = makeObject<CJsonValueStoreFactory>();
    CValueStoreManager manager;
    // Removing what was not added must not count against the two additions that follow.
    manager.removeValueStoreFactory(factory);
    manager.addValueStoreFactory(factory);
    manager.addValueStoreFactory(factory);

    // One of two registrations is left, so the URI still opens; the second removal takes the last.
    manager.removeValueStoreFactory(factory);
    EXPECT_TRUE(manager.openValueStore(uri, OpenMode::read));
    manager.removeValueStoreFactory(factory);
    EXPECT_FALSE(manager.openValueStore(uri, OpenMode::read));
}
