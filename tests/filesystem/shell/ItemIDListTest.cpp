/*
 * Tests item id lists, the shell's binary paths, and the "shellid:" URIs that write them as text.
 * Each item becomes one path segment of hex digits, and a list is read back by giving every
 * segment its length again. The later tests use that text through listOf() and textOf() to build
 * lists and compare them while they are extended, cut and split. A null list and an empty one are
 * different states throughout, though both can stand for the root.
 */
#include "foundation/errors/URIErrors.h"
#include "tests/filesystem/shell/ShellSupport.h"
#include "tests/support/Errors.h"

using namespace lumo;
using namespace lumo::win32;
using namespace support;

TEST(ShellIdURI, WritesAndReadsTheShellsBytes)
{
    // Two items with 2 and 4 bytes of data. Their lengths 4 and 6 include the two bytes of the
    // length itself, and a length of 0 ends the list.
    const BYTE bytes[] = {4, 0, 0x1F, 0x50, 6, 0, 0x2F, 0x43, 0x3A, 0x5C, 0, 0};
    const CItemIDList list{reinterpret_cast<const ITEMIDLIST*>(bytes), true};
    EXPECT_EQ(createShellIdURI(list, false)->toString(), L"shellid:/1f50/2f433a5c");
    EXPECT_EQ(createShellIdURI(list, true)->toString(), L"shellid:/1f50/2f433a5c/");

    // Case doesn't matter, nor does a final slash. In the last text a single character is left
    // over in each segment and is dropped, even the 'z' that is no hex digit.
    for (const wchar_t* text : {L"shellid:/1f50/2f433a5c", L"ShellID:/1F50/2F433A5C/", L"shellid:/1f50z/2f433a5c7"})
        EXPECT_EQ(std::memcmp(parseShellIdURI(CURI{text})->get(), bytes, sizeof bytes), 0);
}

TEST(ShellIdURI, KnowsTheRootAndEmptyItems)
{
    EXPECT_TRUE(listOf(L"/")->isNull());
    EXPECT_EQ(createShellIdURI(CItemIDList{}, true)->toString(), L"shellid:/");

    const auto lengthsOf = [](const CItemIDList& list) {
        std::vector<int> lengths;
        for (const SHITEMID* item = list.getFirstItem(); item; item = CItemIDList::getNextItem(item))
            lengths.push_back(item->cb);
        return lengths;
    };
    const auto list = listOf(L"/ab//cd//");
    // An item without data still has length 2. The last slash in the text ends the path, so "//"
    // at the end stands for one empty item, not two.
    EXPECT_EQ(lengthsOf(*list), (std::vector{3, 2, 3, 2}));

    // Empty items at either end must not be taken for a folder's slash or for an authority.
    const BYTE emptyFirst[] = {2, 0, 3, 0, 0xAB, 0, 0};
    const std::pair<P<CItemIDList>, std::wstring> cases[] = {
        {list, L"shellid:/ab//cd//"},
        {makeObject<CItemIDList>(reinterpret_cast<const ITEMIDLIST*>(emptyFirst), true), L"shellid:////ab"}};
    for (const auto& [original, text] : cases) {
        for (const bool trailingSlash : {false, true}) {
            const P<IURI> written = createShellIdURI(*original, trailingSlash);
            // Text that already ends in a slash, because of an empty last item, gets no second
            // one; that would add an item when read back.
            EXPECT_EQ(written->toString(), (trailingSlash && !text.ends_with(L'/') ? text + L'/' : text).c_str());
            EXPECT_EQ(lengthsOf(*parseShellIdURI(*written)), lengthsOf(*original)) << text;
        }
    }
}

TEST(ShellIdURI, RefusesWhatIsNoList)
{
    EXPECT_THROW(parseShellIdURI(CURI{L"file:///ab"}), CURITypeNotSupportedError);
    for (const wchar_t* path : {L"", L"ab", L"//host"})
        EXPECT_THROW(listOf(path), CURIFormatError);
    EXPECT_EQ(descriptionOf<CParseError>([] { listOf(L"/ab/zz"); }), L"Error parsing hex data.");

    const auto itemOf = [](size_t bytes) { return listOf((L'/' + std::wstring(2 * bytes, L'a')).c_str()); };
    // 65533 bytes of data plus 2 for the length make 65535, the most that the 16-bit field can
    // hold. One byte more must be refused, as the length would wrap to 0, the end mark.
    EXPECT_EQ(itemOf(65533)->getFirstItem()->cb, 65535);
    EXPECT_THROW(itemOf(65534), CURIFormatError);
}

TEST(ItemIDList, GrowsAndShrinks)
{
    CItemIDList list;
    // A new list is null, which does not count as empty, and removing from it changes nothing.
    EXPECT_FALSE(list.isEmpty());
    EXPECT_FALSE(list.removeLastItem());
    EXPECT_TRUE(list.isNull());

    // Copies one item, 01, and not the 02 behind it.
    list.appendItem(listOf(L"/01/02")->getFirstItem());
    list.append(*listOf(L"/0304/05"));
    list.append(CItemIDList{});
    EXPECT_EQ(textOf(list), L"/01/0304/05");

    // Source and target are the same list here, so its old items must still be readable while it
    // grows. Three items become six.
    list.append(list);
    list.assign(list);
    const P<CItemIDList> clone = cloneItemIDList(list);
    int removed = 0;
    while (list.removeLastItem())
        ++removed;
    EXPECT_EQ(removed, 6);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(textOf(*clone), L"/01/0304/05/01/0304/05");

    list.assign(nullptr);
    EXPECT_TRUE(list.isNull());
}

TEST(ItemIDList, SplitsIntoParentAndLastItem)
{
    P<CItemIDList> parent, last;
    listOf(L"/01/02/03")->split(parent, last);
    EXPECT_EQ(textOf(*parent), L"/01/02");
    EXPECT_EQ(textOf(*last), L"/03");

    // The source is also one of the outputs, so it must be read before either is replaced. A
    // single item has an empty list as its parent.
    last->split(parent, last);
    EXPECT_TRUE(parent->isEmpty());
    EXPECT_EQ(textOf(*last), L"/03");

    // An empty list has no parent at all, so the pointer is null, and the last part stays empty. A
    // null list below gives a null last part instead.
    parent->split(parent, last);
    EXPECT_FALSE(parent);
    EXPECT_TRUE(last->isEmpty());

    newItemIDList()->split(parent, last);
    EXPECT_FALSE(parent);
    EXPECT_TRUE(last->isNull());
}
