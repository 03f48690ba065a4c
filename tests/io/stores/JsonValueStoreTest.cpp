/*
 * Tests the value store that keeps its tree in a JSON file. Changes gather in memory, where
 * sub-stores work on the root's tree, and reach the file only when the root is flushed. Opening or
 * loading replaces the tree, and a failure on the way has to leave both tree and file as they
 * were. The remaining tests cover strict kinds, copying between stores, the depth limit and odd
 * characters, mostly by comparing the exact bytes of the file.
 */
#include "io/NestingLimit.h"
#include "tests/io/stores/StoreFixture.h"

#include <cmath>

using namespace lumo;
using namespace support;
using namespace std::string_view_literals;

namespace {

class JsonValueStore : public StoreFixture {
protected:
    JsonValueStore() : StoreFixture(StoreKind::json) {}
};

} // namespace

TEST_F(JsonValueStore, WritesOnlyWhenTheRootIsFlushed)
{
    const auto store = openWith(R"(note {"z":[null],"a":1})");
    // The missing b is created although only read is asked for, and it takes a value as well.
    const auto subStore = store->getSubStore(L"b", OpenMode::read);
    subStore->setString(L"c", L"\u00E9");
    store->setDouble(L"a", HUGE_VAL);
    // Flushing a sub-store writes nothing, as the next line shows.
    subStore->flush();
    EXPECT_EQ(readFile(), R"(note {"z":[null],"a":1})");

    store->flush();
    // The file is written anew from the tree: the leading note is gone, the keys are sorted,
    // infinity has become null and no mark is put in front.
    EXPECT_EQ(readFile(), "{\n\t\"a\": null,\n\t\"b\": {\n\t\t\"c\": \"\xC3\xA9\"\n\t},\n\t\"z\": [\n\t\tnull\n\t]\n}");
    // Sub-stores, nulls and arrays are listed among the values too, so b appears in both lists.
    EXPECT_EQ(listOf(store->enumValueNames()), L"a;b;z;");
    EXPECT_EQ(listOf(store->enumSubStoreNames()), L"b;");

    CMemoryIOStream stream;
    store->store(stream);
    EXPECT_EQ(bytesOf(*stream.getMemoryBlock()), readFile());
}

TEST_F(JsonValueStore, HeedsItsMode)
{
    const auto reader = openWith(R"({"a":1})", OpenMode::read);
    reader->setInt(L"a", 2);
    reader->flush();
    EXPECT_EQ(readFile(), R"({"a":1})");

    // Write mode starts from an empty tree instead of reading the file, so the old entry a is lost
    // with the flush.
    open(OpenMode::write)->flush();
    EXPECT_EQ(readFile(), "{\n\n}");
}

TEST_F(JsonValueStore, AFileWithoutAnObjectIsAnEmptyStore)
{
    // No bytes at all, a mark alone and a root that is an array all count as empty; a text without
    // any bracket is an error.
    for (const char* bytes : {"", "\xEF\xBB\xBF", "[1]"})
        EXPECT_EQ(listOf(openWith(bytes)->enumValueNames()), L"");
    EXPECT_THROW(openWith("text"), CParseError);
}

TEST_F(JsonValueStore, AFileWhoseTextComesToNothingIsRefusedAndKept)
{
    const std::string_view files[] = {
        " \r\n"sv,
        "\0{\"a\":1}"sv,
        "\0{\0\"\0a\0\"\0:\0001\0}"sv, // UTF-16 with its high bytes first, and no mark
        "\xEF\xBB\xBF\0{}"sv,
        "\xFF\xFF\xFF"sv,
    };
    // If such a file passed for an empty store, the next flush would overwrite what it holds. Both
    // opening it and loading the same bytes must therefore throw before anything is written.
    for (const std::string_view bytes : files) {
        EXPECT_THROW(openWith(bytes), CParseError) << testing::PrintToString(bytes);
        CMemoryIOStream source{blockOf(bytes)};
        EXPECT_THROW(open(OpenMode::write)->load(source), CParseError);
        EXPECT_EQ(readFile(), bytes);
    }
}

TEST_F(JsonValueStore, AValueOfAnotherKindGivesTheDefault)
{
    // The two numbers just outside 32 bits are not cut to fit but give the default, and report
    // that nothing was found.
    const auto store = openWith(R"({"max":2147483647,"over":2147483648,"under":-2147483649,"t":"true","T":"True"})");
    bool found = true;
    EXPECT_EQ(store->getInt(L"max", 7), INT32_MAX);
    EXPECT_EQ(store->getInt(L"over", 7), 7);
    EXPECT_EQ(store->getInt(L"under", 7, &found), 7);
    EXPECT_FALSE(found);
    EXPECT_EQ(store->getString(L"max", L"default"), L"default");
    EXPECT_EQ(store->getDouble(L"t", 7), 7);
    EXPECT_TRUE(store->getBool(L"t", false));
    // A text answers as a boolean even when it is not "true": the default here is true, yet the
    // result is false.
    EXPECT_FALSE(store->getBool(L"T", true));
    EXPECT_FALSE(store->getBool(L"max", false));

    EXPECT_EQ(descriptionOf<CException>([&] { store->getData(L"t", nullptr); }), L"Not implemented");
    EXPECT_THROW(store->setBinary(L"t", "a", 1), CException);
    EXPECT_THROW(store->setData(L"t", *blockOf("a")), CException);
}

TEST_F(JsonValueStore, OnlyTheCreateBitTurnsAValueIntoASubStore)
{
    const auto store = openWith(R"({"a":"text"})");
    EXPECT_FALSE(store->getSubStore(L"a", OpenMode::read));
    EXPECT_EQ(store->getString(L"a", L""), L"text");
    // Asking with write replaces the text by an empty sub-store, whereas read gave null and left
    // the text alone.
    EXPECT_TRUE(store->getSubStore(L"a", OpenMode::write));
    EXPECT_TRUE(store->hasSubStore(L"a"));
}

TEST_F(JsonValueStore, AFailedLoadOrReloadKeepsTreeAndFile)
{
    const auto store = openWith(R"({"a":1})");
    // The file is broken behind the store's back, so the flush below can only restore a from the
    // tree that survived both failures.
    writeFile("{");
    EXPECT_THROW(store->reload(), CParseError);
    CMemoryIOStream broken{blockOf("{")};
    EXPECT_THROW(store->load(broken), CParseError);
    store->flush();
    EXPECT_EQ(open()->getInt(L"a", 0), 1);
}

TEST_F(JsonValueStore, LoadingPartsAStoreFromItsFileOrParent)
{
    const auto store = openWith(R"({"sub":{"a":1}})");
    // The sub-store goes first: the second round then shows that its parent still holds the old a.
    // A loaded store is cut off from where it came from, so its flush leaves the file alone and
    // its reload keeps b.
    for (const auto& loader : {store->getSubStore(L"sub", OpenMode::read), store}) {
        EXPECT_TRUE(store->getSubStore(L"sub", OpenMode::read)->hasValue(L"a"));
        CMemoryIOStream source{blockOf(R"({"b":2})")};
        loader->load(source);
        loader->flush();
        loader->reload();
        EXPECT_EQ(listOf(loader->enumValueNames()), L"b;");
    }
    EXPECT_EQ(readFile(), R"({"sub":{"a":1}})");
}

TEST_F(JsonValueStore, CopiesItselfIntoAnotherKindOfStore)
{
    const P<IValueStore> target = open(StoreKind::xml);
    target->setInt(L"own", 1);
    // Entries already in the target stay, while the null and the array are left out. Nothing here
    // flushes the target, yet its file is complete once assignTo returns.
    openWith(R"({"i":1,"s":"x","d":0.5,"b":true,"n":null,"list":[],"sub":{"k":2}})")->assignTo(*target);
    EXPECT_EQ(folder.read(fileName(StoreKind::xml)),
              "\xEF\xBB\xBF<valuestore own=\"1\" b=\"true\" d=\"0.5\" i=\"1\" s=\"x\">\n"
              "\t<sub k=\"2\" />\n</valuestore>\n");
}

TEST_F(JsonValueStore, CopiesItselfIntoItsOwnSubStoreOnce)
{
    const auto store = openWith(R"({"a":1})");
    const auto backup = store->getSubStore(L"backup", OpenMode::write);
    // The target is part of the source, so the copy must be of the tree as it stood before. It
    // contains the still empty backup once, instead of growing into itself without end.
    store->assignTo(*backup);
    EXPECT_EQ(listOf(backup->enumValueNames()), L"a;backup;");
    EXPECT_EQ(listOf(backup->getSubStore(L"backup", OpenMode::read)->enumValueNames()), L"");
}

TEST_F(JsonValueStore, NeverNestsDeeperThanItCanReadBack)
{
    const P<IValueStore> root = open();
    // The root is level one and the loop adds maxNestingDepth - 1 more, so the store it ends on is
    // at the limit and cannot take a child.
    P<IValueStore> store = root;
    for (int32_t depth = 1; depth < maxNestingDepth; ++depth)
        store = store->getSubStore(L"a", OpenMode::write);
    EXPECT_THROW(store->getSubStore(L"a", OpenMode::write), CInvalidArgError);
    root->flush();
    // A tree of exactly the permitted depth must still be read back and copied.
    EXPECT_NO_THROW(open()->assignTo(*root));
}

TEST_F(JsonValueStore, ASurrogateWithoutItsPartnerSurvivesTheFile)
{
    // Lone at the end, lone before a letter, a low one alone, two highs before a low, and a whole pair.
    const std::wstring_view texts[] = {L"x\xD800", L"\xD800y", L"\xDC00", L"\xD800\xD800\xDC00", L"\xD83D\xDE00"};
    const auto store = open();
    for (const std::wstring_view text : texts)
        store->setString(makeWCharString(text), makeWCharString(text));
    store->flush();
    // The whole pair is written as the four UTF-8 bytes of U+1F600 and not as two escapes.
    EXPECT_NE(readFile().find("\"\xF0\x9F\x98\x80\": \"\xF0\x9F\x98\x80\""), std::string::npos);

    const auto again = open();
    for (const std::wstring_view text : texts)
        EXPECT_EQ(WideText(again->getString(makeWCharString(text), L"default")).view(), text);
}
