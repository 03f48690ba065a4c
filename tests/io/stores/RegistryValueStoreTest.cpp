/*
 * Tests the value store that works on a registry key, using real keys below the current user.
 * Changes take effect at once, so several tests open a second store on the same key to see them.
 * Raw values are planted for types and byte patterns that the typed setters do not give. The rest
 * checks how URIs and names are resolved, which errors Windows reports, and how a tree is copied
 * to XML or into itself.
 */
#include "io/stores/CRegistryValueStore.h"

#include "foundation/errors/Win32Error.h"
#include "tests/io/stores/StoreFixture.h"

using namespace lumo;
using namespace lumo::win32;
using namespace support;
using namespace std::string_view_literals;

namespace {

class RegistryValueStore : public StoreFixture {
protected:
    RegistryValueStore() : StoreFixture(StoreKind::registry) {}

    void setRaw(const String& name, DWORD type, std::string_view bytes) const
    {
        // Windows stores a terminator that it finds just behind a text, so there must be none.
        const std::string padded = std::string{bytes} + "xxxx";
        // The size leaves out the padding, so a value may lack its terminator or even end in half
        // a character.
        CRegistryValueStore{HKEY_CURRENT_USER, key.path(), OpenMode::write}.setValue(
            name, type, padded.data(), static_cast<int32_t>(bytes.size()));
    }
};

P<IValueStore> openURI(const String& text, OpenMode mode = OpenMode::read)
{
    return getValueStoreManager()->openValueStore(CURI{text}, mode);
}

} // namespace

TEST_F(RegistryValueStore, AURINamesARootKeyAndAPath)
{
    // Opening with readWrite creates the missing keys; %20 becomes a space and each slash a step
    // down.
    openURI(key.uriText() + L"/a%20b/c", OpenMode::readWrite);
    EXPECT_TRUE(openURI(L"REGISTRY:HKEY_CURRENT_USER")->hasSubStore(key.path() + L"\\a b\\c"));
    EXPECT_TRUE(openURI(L"registry:HKEY_LOCAL_MACHINE")->hasSubStore(L"Hardware"));
    EXPECT_TRUE(openURI(L"registry:HKEY_CLASSES_ROOT")->hasSubStore(L"CLSID"));
    EXPECT_TRUE(openURI(L"registry:HKEY_USERS")->hasSubStore(L".Default"));

    // The scheme may be written in any case, but the root key's name may not. A slash in front
    // leaves that name empty.
    EXPECT_EQ(descriptionOf<CError>([] { openURI(L"registry:hkey_users/a"); }),
              L"Unknown registry base key: hkey_users");
    EXPECT_EQ(descriptionOf<CError>([] { openURI(L"registry:/HKEY_USERS"); }), L"Unknown registry base key: ");
}

TEST_F(RegistryValueStore, AMissingKeyReadsAsEmptyAndRefusesChanges)
{
    // Opening for reading does not create the key, so the store has nothing behind it.
    const P<IValueStore> store = open(OpenMode::read);
    EXPECT_EQ(store->getInt(L"x", 7), 7);
    EXPECT_EQ(store->getString(L"x", L"default"), L"default");
    EXPECT_FALSE(store->hasValue(L"x") || store->hasSubStore(L"x") || store->getSubStore(L"x", OpenMode::write));
    EXPECT_EQ(listOf(store->enumValueNames()) + listOf(store->enumSubStoreNames()), L"");
    // Setting a value reports denied access, while removing something reports that it was not
    // found.
    EXPECT_EQ(descriptionOf<CError>([&] { store->setInt(L"x", 1); }), getWin32ErrorText(ERROR_ACCESS_DENIED));
    EXPECT_THROW(store->removeValue(L"x"), CFileNotFoundError);
    EXPECT_THROW(store->removeSubStore(L"x"), CFileNotFoundError);

    const P<IValueStore> source = open(StoreKind::json);
    // The sub-store gives the copy something to create in the target, which is where it has to
    // fail.
    source->getSubStore(L"x", OpenMode::write);
    EXPECT_THROW(source->assignTo(*store), CError);
}

TEST_F(RegistryValueStore, ConvertsNoTypeToAnother)
{
    const P<IValueStore> store = open();
    store->setInt(L"int", 7);
    store->setInt64(L"long", 1);
    store->setDouble(L"double", 2.0);
    store->setData(L"four", *blockOf("1234"));
    store->setData(L"none", *blockOf(""));

    // A boolean is read from the integer type, any value but zero being true; the other getters
    // give their default.
    EXPECT_TRUE(store->getBool(L"int", false));
    EXPECT_EQ(store->getInt64(L"int", -1), -1);
    EXPECT_EQ(store->getString(L"int", L"default"), L"default");
    EXPECT_FALSE(store->getData(L"int", nullptr));
    // Four bytes of binary data have the size of an integer, but the stored type counts and not
    // the size.
    EXPECT_EQ(store->getInt(L"four", -1), -1);
    EXPECT_EQ(store->getDouble(L"four", -1), -1);
    // A double is kept as its eight raw bytes, lowest first: 2.0 is 0x4000000000000000, so only
    // the last byte is set.
    EXPECT_EQ(bytesOf(*store->getData(L"double", nullptr)), "\0\0\0\0\0\0\0\x40"sv);
    EXPECT_EQ(store->getData(L"none", nullptr)->getSize(), 0);
    // An eight-byte value does not fit into the four of an integer, and that is raised as an error
    // instead of giving the default.
    EXPECT_EQ(descriptionOf<CError>([&] { store->getInt(L"long", 0); }), getWin32ErrorText(ERROR_MORE_DATA));
}

TEST_F(RegistryValueStore, DropsOnlyATerminatorFromAText)
{
    // The cases are a text with its terminator, one without, one followed by half a character,
    // which is dropped, and no bytes at all, which gives the default.
    const std::pair<std::string_view, const wchar_t*> cases[] = {
        {"a\0b\0\0\0"sv, L"ab"}, {"a\0b\0"sv, L"ab"}, {"a\0b\0c"sv, L"ab"}, {"", L"default"}};
    for (const auto& [bytes, text] : cases) {
        setRaw(L"x", REG_SZ, bytes);
        EXPECT_EQ(open()->getString(L"x", L"default"), text);
    }
}

TEST_F(RegistryValueStore, NoNameReachesAnotherKey)
{
    const P<IValueStore> store = open();
    store->getSubStore(L"a", OpenMode::write);
    EXPECT_FALSE(store->getSubStore(L"b", OpenMode::read));
    // An empty name or a single backslash must not be taken for the key itself, or the whole tree
    // would go.
    for (const wchar_t* name : {L"b", L"", L"\\"})
        EXPECT_THROW(store->removeSubStore(name), CFileNotFoundError);
    // Windows would stop reading the name at the zero and remove a, so such names are refused
    // beforehand, in a URI too.
    EXPECT_THROW(store->removeSubStore(makeWCharString(L"a\0b"sv)), CInvalidArgError);
    EXPECT_THROW(openURI(key.uriText() + L"/a%00b"), CInvalidArgError);
    EXPECT_TRUE(store->hasSubStore(L"a"));
}

TEST_F(RegistryValueStore, ListsLongNamesWhole)
{
    // 5000 characters exceed any small fixed buffer, so the listing has to make room for the name
    // instead of cutting it.
    const String name = makeWCharString(std::wstring(5000, L'n'));
    open()->setInt(name, 1);
    EXPECT_EQ(listOf(open()->enumValueNames()), name + L";");
}

TEST(RegistryNames, AFailureHalfWayIsRaised)
{
    // The first call yields an empty name and the second fails with something other than the
    // normal end of the list, which must not pass as a shorter list.
    const auto failAtSecond = [](DWORD index, wchar_t*, DWORD* length) {
        *length = 0;
        return index == 0 ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    };
    EXPECT_EQ(descriptionOf<CError>([&] { listRegistryNames(0, failAtSecond); }), getWin32ErrorText(ERROR_KEY_DELETED));
}

TEST_F(RegistryValueStore, CopiesItsTreeIntoAnotherKindOfStore)
{
    const P<IValueStore> store = open();
    store->setString(L"a", L"text");
    store->setBinary(L"b", "\0\xFF", 2);
    store->setInt(L"c", -1234);
    // The text to expand is copied as written, with its percent signs.
    setRaw(L"d", REG_EXPAND_SZ, "%\0x\0%\0\0\0"sv);
    // Read with the highest byte first, 0, 0, 1 and 2 make 258.
    setRaw(L"e", REG_DWORD_BIG_ENDIAN, "\0\0\1\2"sv);
    // An empty value is copied as an empty text, although getString gives the default for it.
    setRaw(L"f", REG_SZ, "");
    // Neither the list of texts nor the untyped value below appears in the XML; both are passed
    // over without an error.
    setRaw(L"g", REG_MULTI_SZ, "a\0\0\0\0\0"sv);
    setRaw(L"h", REG_NONE, "a");
    // One call creates both x and y below it, which become two nested elements.
    store->getSubStore(L"x\\y", OpenMode::write)->setInt64(L"z", 1LL << 40);

    store->assignTo(*open(StoreKind::xml));
    EXPECT_EQ(folder.read(fileName(StoreKind::xml)),
              "\xEF\xBB\xBF<valuestore a=\"text\" b=\"AP8=\" c=\"-1234\" d=\"%x%\" e=\"258\" f=\"\">\n"
              "\t<x>\n\t\t<y z=\"1099511627776\" />\n\t</x>\n</valuestore>\n");
}

TEST_F(RegistryValueStore, CopiesIntoItsOwnTreeAsItStoodBefore)
{
    const P<IValueStore> store = open();
    store->setInt(L"a", 1);
    store->getSubStore(L"b", OpenMode::write)->setString(L"c", L"d");
    // The target exists before the copy starts, so it is part of what is copied and turns up
    // inside itself once, still empty.
    const P<IValueStore> copy = store->getSubStore(L"copy", OpenMode::readWrite);
    store->assignTo(*copy);

    EXPECT_EQ(listOf(copy->enumValueNames()), L"a;");
    EXPECT_EQ(copy->getSubStore(L"b", OpenMode::read)->getString(L"c", L""), L"d");
    EXPECT_EQ(listOf(copy->getSubStore(L"copy", OpenMode::read)->enumSubStoreNames()), L"");
}
