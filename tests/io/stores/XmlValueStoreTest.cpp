/*
 * Checks the XML store down to the bytes of its file. Most tests write a file, open a store on it,
 * change it and compare the whole file or the error's text, relying on the store saving each
 * change as it is made. They cover how names and values are escaped, which files are refused and
 * at what line, when a sub-store goes stale, how deep elements may nest and how long reading
 * takes. One test skips the store and feeds random markup straight to the parser and printer.
 */
#include "foundation/text/format/NumberConversion.h"
#include "io/NestingLimit.h"
#include "io/stores/XmlText.h"
#include "io/streams/IStreamManager.h"
#include "tests/io/RandomText.h"
#include "tests/io/stores/StoreFixture.h"

#include <tinyxml.h>

#include <cmath>

using namespace lumo;
using namespace support;
using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

class XmlValueStore : public StoreFixture {
protected:
    XmlValueStore() : StoreFixture(StoreKind::xml) {}
};

// The UTF-8 byte order mark, which the store puts at the start of the files it writes.
const std::string mark = "\xEF\xBB\xBF";

// A count of zero or less gives an empty text.
std::string repeat(std::string_view piece, int32_t count)
{
    std::string text;
    while (count-- > 0)
        text += piece;
    return text;
}

} // namespace

TEST_F(XmlValueStore, WritesEveryChangeAtOnceAndNothingBefore)
{
    const P<IValueStore> store = open();
    // In read mode a missing sub-store gives null and is not created. Removing a missing one is no
    // change either, so the flush has nothing to write and no file appears.
    EXPECT_FALSE(store->getSubStore(L"window", OpenMode::read));
    store->removeSubStore(L"window");
    store->flush();
    EXPECT_FALSE(fileExists());

    // Write mode creates the sub-store, and the file is there without a flush.
    const P<IValueStore> window = store->getSubStore(L"window", OpenMode::write);
    EXPECT_EQ(readFile(), mark + "<valuestore>\n\t<window />\n</valuestore>\n");

    // A value may share its name with a sub-store: one is an attribute of the root, the other a
    // child element.
    store->setInt(L"window", 1);
    store->setDouble(L"1st name", 3.14159265);
    // Setting a value again replaces it in place, so "window" stays ahead of "1st name".
    store->setInt(L"window", 640);
    window->setString(L"-x", L"\"<\n");
    window->setBinary(L"data", "\0\xFF", 2);
    // A name that XML would not take as it is gets the prefix __L__, and a blank becomes its
    // decimal code: "1st name" turns into __L__1st__32__name. A text with a double quote is put in
    // single quotes. The double keeps six significant digits, and the bytes 00 FF are AP8= in
    // Base64.
    EXPECT_EQ(readFile(), mark + "<valuestore window=\"640\" __L__1st__32__name=\"3.14159\">\n"
                                 "\t<window __L__-x='&quot;&lt;&#x0A;' data=\"AP8=\" />\n</valuestore>\n");
    EXPECT_EQ(listOf(store->enumValueNames()), L"window;1st name;");
    EXPECT_EQ(bytesOf(*window->getData(L"data", nullptr)), "\0\xFF"sv);
}

TEST_F(XmlValueStore, KeepsWhatAForeignFileHoldsInsideItsRoot)
{
    // The root may have any name, and keeps it. Reading drops the __L__ mark wherever it stands,
    // so x__L__y is listed as "xy", but the file keeps the raw name.
    const auto store = openWith("<?xml version='1.0'?><cfg><!--c--><a n='1'/>some   text<a n='2'/><x__L__y/></cfg>");
    EXPECT_EQ(listOf(store->enumSubStoreNames()), L"a;a;xy;");
    EXPECT_EQ(store->getSubStore(L"a", OpenMode::read)->getInt(L"n", 0), 1);
    // Names may repeat in a foreign file. Lookup and removal both take the first match, so the
    // element with n='2' remains. Comments and text inside the root survive, though runs of blanks
    // shrink to one; the declaration before the root does not.
    store->removeSubStore(L"a");
    EXPECT_EQ(readFile(), mark + "<cfg>\n\t<!--c-->\n\tsome text\n\t<a n=\"2\" />\n\t<x__L__y />\n</cfg>\n");
}

TEST_F(XmlValueStore, ReadsTypedValuesFromText)
{
    // A value that is there but empty reads as zero, not as the default of 5, and as data it gives
    // null. 'True' with a capital reads as false although the default is true. Text that is no
    // number throws.
    const auto store = openWith("<v empty='' word='abc' upper='True'/>");
    EXPECT_EQ(store->getInt(L"empty", 5), 0);
    EXPECT_EQ(store->getInt64(L"empty", 5), 0);
    EXPECT_EQ(store->getDouble(L"empty", 5), 0);
    EXPECT_FALSE(store->getData(L"empty", nullptr));
    EXPECT_FALSE(store->getBool(L"upper", true));
    EXPECT_THROW(store->getInt(L"word", 0), CParseError);
    EXPECT_THROW(store->getDouble(L"word", 0), CParseError);
}

TEST_F(XmlValueStore, RefusesNamesThatXmlCannotHold)
{
    constexpr auto original = "<v a='1'><a/></v>";
    const auto store = openWith(original);
    // Some of these would end the attribute or the tag and add markup of their own; others hold
    // characters that no XML name may have, or half a surrogate pair.
    for (const std::wstring_view view : {L""sv, L".a"sv, L":a"sv, L"a/b"sv, L"a=\"1\" b"sv, L"a><b"sv, L"a\tb"sv,
                                         L"a\0b"sv, L"\uFEFFa"sv, L"a\xD800"sv}) {
        const String name = makeWCharString(view);
        EXPECT_THROW(store->setInt(name, 2), CInvalidArgError);
        EXPECT_THROW(store->getSubStore(name, OpenMode::write), CInvalidArgError);
        // Queries answer false for such a name where the setters throw.
        EXPECT_FALSE(store->hasValue(name) || store->hasSubStore(name));
    }
    // Half a surrogate pair has no UTF-8 form, so it is refused in a value as well.
    EXPECT_THROW(store->setString(L"b", makeWCharString(L"x\xD800"sv)), CInvalidArgError);
    store->flush();
    // Equal to the byte, without the mark that a save would have added: the refused calls left
    // nothing to write.
    EXPECT_EQ(readFile(), original);

    // Such a name must not reach the value or the sub-store of another.
    store->removeValue(makeWCharString(L"a\xDC00"sv));
    store->removeSubStore(makeWCharString(L"a\xDC00"sv));
    EXPECT_TRUE(open()->hasValue(L"a") && open()->hasSubStore(L"a"));

    // Cut at the null this name would be "a", and the list below would lack that value.
    store->removeValue(makeWCharString(L"a\0b"sv));
    store->setInt(L"_a.b-c:9", 2);
    EXPECT_EQ(listOf(open()->enumValueNames()), L"a;_a.b-c:9;");
}

TEST_F(XmlValueStore, OpenedForReadingNeverWrites)
{
    const auto store = openWith("<v/>", OpenMode::read);
    // The sub-store is created and changed in memory even though its parent was opened for
    // reading; the parent's mode decides that nothing reaches the file.
    store->getSubStore(L"a", OpenMode::readWrite)->setInt(L"x", 1);
    store->flush();
    EXPECT_EQ(readFile(), "<v/>");
}

TEST_F(XmlValueStore, AChangeThatCannotBeWrittenWaitsForTheNextFlush)
{
    const auto store = openWith("<v/>");
    // While this stream is open it shares the file for reading only, so the save fails. The setter
    // throws but the value stays in the tree, and the flush after the close writes it.
    const P<IInStream> reader = openInStream(*pathToURI(folder.path(fileName(kind)).c_str()), ShareKind::read);
    EXPECT_THROW(store->setInt(L"x", 1), CError);
    reader->close();
    store->flush();
    EXPECT_EQ(open()->getInt(L"x", 0), 1);
}

TEST_F(XmlValueStore, ReportsFileAndLineAndKeepsItsTree)
{
    const auto store = openWith("<v><a x='1'/></v>");
    const auto subStore = store->getSubStore(L"a", OpenMode::read);
    const std::pair<std::string_view, const wchar_t*> cases[] = {
        {"<v>\n\n<a b></v>", L"3."},
        {"", L"?."},
        {"\xFF\xFE<\0v\0/\0>\0"sv, L"?."},
        {"\xEF\xBB\xBF<v a='\xF0", L"1."},
        {"<v>\n<a b='1' c='2' b='3'/></v>", L"2."},
    };
    for (const auto& [bytes, line] : cases) {
        writeFile(bytes);
        EXPECT_EQ(descriptionOf<CParseError>([&] { store->reload(); }),
                  L"XML Parse Error in file 'settings.XML', line "_s + line);
        EXPECT_THROW(open(), CParseError);
        // A failed reload must not touch the tree in memory: a sub-store taken before it still
        // reads its value.
        EXPECT_EQ(subStore->getInt(L"x", 0), 1);
    }
}

TEST_F(XmlValueStore, RefusesAFileThatTheParserStopsInAndLeavesItAsItWas)
{
    const std::string root = "<valuestore volume=\"80\"><window x=\"1\"/></valuestore>";
    // The line is that of the fault, or of the start of a construct that is not closed: "\n<?pi
    // x\n" gives 2, though the text runs on. The s suffix keeps what follows a null.
    const std::pair<std::string, const wchar_t*> cases[] = {
        {"<!DOCTYPE valuestore [ <!ENTITY v \"1\"> ]>\n<valuestore volume=\"80\" user=\"me\"><window "
         "x=\"1\"/></valuestore>",
         L"1."},
        {"<?xml version=\"1.0\"?>\nstray<valuestore volume=\"80\"/>", L"2."},
        {"<!-- c -->x<valuestore volume=\"80\"/>", L"1."},
        {"<valuestore volume=\"80\"/>\n\n<!-- c -->x<more/>", L"3."},
        {"<valuestore volume=\"80\"/>\0<more/>"s, L"?."},
        {"<valuestore volume=\"80\"/>\x1A<more/>", L"1."},
        // Each of these ran on to the end, or to the first ">" there was, and took the root with it, or its start tag.
        {"<?xml version \"1.0\"?>" + root, L"1."},
        {"<?xml version=\"1.0\" encoding \"UTF-8\"?>" + root, L"1."},
        {"<?xml version=\"1.0\" standalone?>" + root, L"1."},
        {"<?xml version=1.0\"?>" + root, L"1."},
        {"<!-- note\n" + root, L"1."},
        {"<!-- c --\n" + root + "\n<!-- end -->", L"1."},
        {"<?xml version=\"1.0\"\n" + root, L"1."},
        {"\n<?pi x\n" + root, L"2."},
        {"<!DOCTYPE valuestore\n" + root, L"1."},
        {"<![CDATA[ x\n" + root, L"1."},
    };
    for (const auto& [bytes, line] : cases) {
        writeFile(bytes);
        // As a caller changes a store; one that opens must have read the file whole.
        const auto change = [&] {
            const auto store = open();
            EXPECT_EQ(store->getString(L"volume", L""), L"80");
            store->setString(L"added", L"1");
            store->flush();
        };
        // The error must come from open(). Had it accepted a tree cut short, the flush would have
        // written that tree over the file and lost the rest, which the comparison of the bytes
        // would show.
        EXPECT_EQ(descriptionOf<CParseError>(change), L"XML Parse Error in file 'settings.XML', line "_s + line);
        EXPECT_EQ(readFile(), bytes);
    }
}

TEST_F(XmlValueStore, ReadsTheRootWhateverStandsWholeAroundIt)
{
    const std::string root = "<valuestore volume=\"80\"><window x=\"1\"/></valuestore>";
    // The commented-out root has volume 1, so taking it for the real one would show at once. What
    // stands around the root is read over and not kept, which is why one expected text serves all
    // the cases.
    const std::string cases[] = {
        "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n" + root,
        "<?xml version=\"1.0\"?>\n<!DOCTYPE valuestore>\n" + root,
        "<!-- a -- b -->\n<?pi x<y?>\n" + root + "\n<!-- after -->\n<?pi y?>\n",
        "<!-- <valuestore volume=\"1\"/> -->\n" + root,
        "<?xml version=\"1.0\"?>\r\n<valuestore volume=\"80\">\r\n\t<window x=\"1\"/>\r\n</valuestore>\r\n",
        mark + root,
        // Tails that hold nothing: an old editor's end-of-file mark, and a crash's zeros.
        root + "\r\n\x1A",
        root + std::string(4, '\0'),
        root + "\n\0\0\x1A\0"s,
    };
    for (const std::string& bytes : cases) {
        const auto store = openWith(bytes);
        EXPECT_EQ(store->getString(L"volume", L""), L"80");
        EXPECT_EQ(store->getSubStore(L"window", OpenMode::read)->getInt(L"x", 0), 1);
        store->setString(L"added", L"1");
        EXPECT_EQ(readFile(), mark + "<valuestore volume=\"80\" added=\"1\">\n\t<window x=\"1\" />\n</valuestore>\n");
    }
}

TEST_F(XmlValueStore, ReadsAFileOfADeclarationAndCommentsAloneAsAnEmptyStore)
{
    // Without a root element the store starts empty, and its first change writes a root named
    // valuestore.
    const auto store = openWith("\xEF\xBB\xBF <?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE valuestore>\n");
    EXPECT_EQ(listOf(store->enumValueNames()), L"");
    store->setString(L"added", L"1");
    EXPECT_EQ(readFile(), mark + "<valuestore added=\"1\" />\n");
}

TEST_F(XmlValueStore, AFileThatIsNotUTF8StillParsesAfterAChange)
{
    // The lone byte E9 is not valid UTF-8 and is gone after the save, leaving "caf"; the same
    // letter written as a reference survives.
    openWith("<v raw='caf\xE9' reference='caf&#xE9;'/>")->setInt(L"x", 1);
    EXPECT_EQ(open()->getString(L"raw", L""), L"caf");
    EXPECT_EQ(open()->getString(L"reference", L""), L"caf\u00E9");
}

TEST_F(XmlValueStore, StaleSubStoresThrow)
{
    P<IValueStore> store = openWith("<v><a><b/></a><c/></v>");
    const auto a = store->getSubStore(L"a", OpenMode::read);
    const auto b = a->getSubStore(L"b", OpenMode::read);
    const auto c = store->getSubStore(L"c", OpenMode::read);

    // Removal makes the sub-store and everything below it stale for good: a new "a" of the same
    // name does not revive the old object, and even a flush through "b" throws. "c" is not under
    // it and goes on working, also after its own reload.
    store->removeSubStore(L"a");
    store->getSubStore(L"a", OpenMode::write);
    EXPECT_THROW(a->setInt(L"x", 1), CInvalidObjectStateError);
    EXPECT_THROW(b->enumValueNames(), CInvalidObjectStateError);
    EXPECT_THROW(b->flush(), CInvalidObjectStateError);
    c->reload();
    c->setInt(L"x", 1);

    // Reloading through the root replaces the tree, so sub-stores taken earlier are stale, "c"
    // among them.
    store->reload();
    EXPECT_THROW(c->getInt(L"x", 0), CInvalidObjectStateError);

    // A sub-store keeps the tree alive after the root store is released. The 1 was saved through
    // "c" before the reload.
    const auto orphan = store->getSubStore(L"c", OpenMode::read);
    store = nullptr;
    EXPECT_EQ(orphan->getInt(L"x", 0), 1);
}

TEST_F(XmlValueStore, BoundsTheNestingHoweverItIsDisguised)
{
    // Each piece opens one more element but holds something that looks like its end, inside an
    // attribute, a comment, a CDATA section or the like. A count misled by these would stay near
    // zero and let 100,000 levels through.
    for (const char* level : {"<a>", "<a b='/>'>", "<a><!--</a>-->", "<a><![CDATA[</a>]]>", "<a>&#x</a>x41;",
                              "<a><?xml b' version='></a>'?>", "<a><!'>"})
        EXPECT_THROW(openWith(repeat(level, 100'000)), CParseError) << level;
    // The reverse: elements side by side, and tags inside an attribute or a comment, add no depth
    // however many there are.
    EXPECT_NO_THROW(openWith("<v>" + repeat("<a/><b c='<d>'></b><!--<e>-->", 2 * maxNestingDepth) + "</v>"));

    const auto nested = [](int32_t depth) { return repeat("<a>", depth) + repeat("</a>", depth); };
    EXPECT_THROW(openWith(nested(maxNestingDepth + 1)), CParseError);
    // The root counts as the first level. If the limit were 4, the file would hold 3 levels, and
    // the loop's 3 steps would lead to level 4, the last of them creating its element. One more is
    // refused, so a store cannot write a file that it would not open again.
    P<IValueStore> store = openWith(nested(maxNestingDepth - 1));
    for (int32_t depth = 1; depth < maxNestingDepth; ++depth)
        store = store->getSubStore(L"a", OpenMode::write);
    EXPECT_THROW(store->getSubStore(L"a", OpenMode::write), CInvalidArgError);
    EXPECT_NO_THROW(open());
}

TEST_F(XmlValueStore, HoldsAnyNumberOfValuesAndReadsThemInProportionalTime)
{
    // Comparing each name with all those before it would take about 40,000 * 40,000 / 2, or 800
    // million, comparisons.
    constexpr int32_t count = 40'000;
    const auto values = [](const char* before, const char* after) {
        std::string text;
        for (int32_t index = 0; index < count; ++index)
            text += before + ("v" + std::to_string(index) + "='" + std::to_string(index) + "'") + after;
        return text;
    };
    const auto secondsToOpen = [&](const std::string& text) {
        writeFile(text);
        const auto start = std::chrono::steady_clock::now();
        open();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The same values, one to an element and then all on one element. Comparing the two times, and
    // not one with a fixed limit, keeps the test independent of the machine's speed.
    const double spread = secondsToOpen("<v>" + values("<a ", "/>") + "</v>");
    const double together = secondsToOpen("<v" + values(" ", "") + "/>");
    // Searching all the values before each one for its name would take some hundred times as long.
    EXPECT_LT(together, 5 * spread + 0.1) << spread;

    const P<IValueStore> store = open();
    // A changed and an added value must also find their places among so many.
    store->setInt(L"v0", -1);
    store->setInt(L"one more", 1);
    const P<IValueStore> again = open();
    EXPECT_EQ(again->getInt(L"v0", 0), -1);
    EXPECT_EQ(again->getInt(L"v" + intToString(count - 1), 0), count - 1);
    EXPECT_EQ(again->getInt(L"one more", 0), 1);
}

TEST_F(XmlValueStore, NamesWhatItDoesNotOffer)
{
    const P<IValueStore> store = open();
    CMemoryIOStream stream;
    // The error's text ends with the class and method that were called, so each method must name
    // itself.
    const auto methodOf = [](auto action) { return descriptionOf<CMethodNotImplementedError>(action); };
    EXPECT_TRUE(methodOf([&] { store->load(stream); })->endsWith(L"CXmlValueStore::load."));
    EXPECT_TRUE(methodOf([&] { store->store(stream); })->endsWith(L"CXmlValueStore::store."));
    EXPECT_TRUE(methodOf([&] { store->assignTo(*store); })->endsWith(L"CXmlValueStore::assignTo."));
    EXPECT_THROW(store->setData(L"x", *blockOf("a")), CMethodNotImplementedError);
}

TEST(XmlText, AnyBytesGiveATreeOrAParseError)
{
    // Pieces of markup get deeper into the parser than random bytes would, and some are halves of
    // constructs or of UTF-8 sequences.
    const std::string_view pieces[] = {"<",   ">",  "/>",  "</", "v",   " a",   "='",           "\"",   "'",
                                       "=",   "&",  "&#x", "&#", "41;", "amp;", "<!--",         "-->",  "<![CDATA[",
                                       "]]>", "<?", "?>",  "<!", "\n",  "\0"sv, "\xEF\xBB\xBF", "\xF0", "\xC3",
                                       "\xFF"};
    // Seeded by default, so every run tries the same texts and a failure can be repeated.
    std::mt19937 random;
    for (int round = 0; round < 3000; ++round) {
        try {
            const auto document = parseDocument(*makeObject<CMemoryIOStream>(blockOf(randomText(random, pieces, 24))));
            // A text may parse and still have no root element; there is nothing to print then.
            if (const TiXmlElement* const root = document->RootElement())
                printDocument(*root);
        } catch (const CParseError&) {
            // The text's own error is an answer too; only a crash, a hang or a leak is not.
        }
    }
}

TEST_F(XmlValueStore, InfinitiesAndNaNReadBack)
{
    const double values[] = {HUGE_VAL, -HUGE_VAL, NAN, -NAN};
    for (const double value : values) {
        open()->setDouble(L"x", value);
        const double read = open()->getDouble(L"x", 0);
        // NaN equals nothing, itself included, so it needs a test of its own; the sign is compared
        // apart, since isnan does not tell NaN from -NaN.
        EXPECT_TRUE(read == value || (std::isnan(read) && std::isnan(value))) << read;
        EXPECT_EQ(std::signbit(read), std::signbit(value));
    }
}
