/*
 * Checks how icons are named by URIs, loaded from them and released again. Most tests pass a URI's
 * text to load(), which goes through the shared icon factory, and then look at the size, pixels or
 * Win32 handle behind the result. Others build URIs with the factory or the helper functions and
 * compare their text. Ownership is tested by dropping the last reference and asking whether the
 * handle still works, and leaks by comparing GDI slots before and after. The last test sorts
 * failures into three groups: the general loading error, the one for resource icons, and errors
 * from parsing or reading.
 */
#include "filesystem/icons/CIconFactory.h"
#include "filesystem/icons/IconURIs.h"
#include "foundation/object/Cast.h"
#include "foundation/text/Base64.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/streams/StreamErrors.h"
#include "io/uri/IPathes.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

#include <set>

using namespace lumo;
using namespace lumo::win32;
using namespace support;

namespace {

// Depends on the display settings, so the tests compare with this instead of a fixed 16 by 16.
IconSize smallSize()
{
    return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

P<IIcon> load(const String& text)
{
    return getIconFactory()->loadIcon(CURI{text});
}

// The handle still belongs to the icon and is destroyed with it, so a caller must hold the icon
// for as long as it uses the handle.
HICON handleOf(const P<IIcon>& icon)
{
    return dynamicCast<IWin32Icon>(icon)->getHandle();
}

// A destroyed handle has no size to report, which leaves the empty IconSize.
bool isAlive(HICON handle)
{
    return CIcon{handle, false}.getSize() != IconSize{};
}

HICON createMonochromeIcon()
{
    // One bit per pixel makes 32 * 32 / 8 = 128 bytes, and the same zeros serve as both the AND
    // and the XOR mask.
    const BYTE bits[32 * 32 / 8] = {};
    return CreateIcon(nullptr, 32, 32, 1, 1, bits, bits);
}

std::vector<uint32_t> pixelsOf(const P<IIcon>& icon)
{
    ICONINFO parts{};
    GetIconInfo(handleOf(icon), &parts);
    // GetIconInfo creates new bitmaps that the caller must delete. Both are wrapped at once, even
    // the unused mask, or every call would leak.
    const BitmapHandle colour{parts.hbmColor}, mask{parts.hbmMask};
    std::vector<uint32_t> pixels(icon->getSize().width * icon->getSize().height);
    // Four bytes per pixel, with the top row first.
    GetBitmapBits(colour.get(), pixels.size() * 4, pixels.data());
    return pixels;
}

// The record is a width, a height and then the pixels, each in four bytes. Passing fewer pixels
// than width * height makes a record that is cut short.
String embeddedURI(std::vector<int32_t> record)
{
    return L"embeddedresourceicon:" + base64Encode(reinterpret_cast<uint8_t*>(record.data()), record.size() * 4);
}

/// An icon file with one picture of 16 by 16 pixels in 32 bits.
std::string iconFile()
{
    // Header, colours and mask: 40 + 1024 + 64 = 1128 bytes. A mask row needs 16 bits but is
    // padded to 4 bytes.
    constexpr uint16_t pictureBytes = 40 + 16 * 16 * 4 + 16 * 4;
    // The directory in 16-bit words: 0x1010 is width and height 16 in one byte each, and 22 is the
    // picture's offset, after 6 bytes of header and 16 of entry.
    const uint16_t directory[] = {0, 1, 1, 0x1010, 0, 1, 32, pictureBytes, 0, 22, 0};
    // The height is 32 for a picture of 16 rows, because an icon's header counts the colour and
    // mask rows together.
    const BITMAPINFOHEADER header{40, 16, 32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    return std::string(reinterpret_cast<const char*>(directory), sizeof directory) +
           std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string(pictureBytes - 40, '\xFF');
}

/// GDI hands out the slot that was freed last, so the slots of a few new objects tell whether others were kept.
std::set<uintptr_t> freeGdiSlots()
{
    // The bitmaps stay alive until the function returns. Freed earlier, the same slot could come
    // back each time and the loop would never reach 32.
    std::vector<BitmapHandle> bitmaps;
    std::set<uintptr_t> slots;
    while (slots.size() < 32) {
        bitmaps.emplace_back(CreateBitmap(1, 1, 1, 1, nullptr));
        slots.insert(LOWORD(bitmaps.back().get()));
    }
    return slots;
}

} // namespace

TEST(Icons, StandardOnesDependOnTheShell)
{
    const CIconFactory newShell{true}, oldShell{false};
    EXPECT_EQ(getIconFactory()->getStandardIconURI(2)->toString(), L"winresicon:imageres.dll,-15");
    EXPECT_EQ(oldShell.getStandardIconURI(2)->toString(), L"winresicon:shell32.dll,-3");
    EXPECT_EQ(newShell.getStandardIconURI(12)->toString(), L"winresicon:explorer.exe,-101");
    // Numbers on either side of the known ones get a general icon instead of an error.
    for (const int32_t number : {-1, 13})
        EXPECT_EQ(newShell.getStandardIconURI(number)->toString(), L"winresicon:shell32,-1");
}

TEST(Icons, URIsNameTheirSource)
{
    EXPECT_EQ(createSystemIconURI(5)->toString(), L"winsysicon:5");
    // A '#' in the path is escaped, so the one that remains separates the path from the index.
    EXPECT_EQ(createIconFileURI(LR"(C:\a#.ico)", -1)->toString(), L"iconfile:///C:/a%23.ico#-1");
    EXPECT_EQ(createIconFileURI(LR"(\\srv\s\a.dll)", 3)->toString(), L"iconfile://srv/s/a.dll#3");
}

TEST(Icons, LoadSmallAndDieWithTheirObject)
{
    const ScratchFolder scratch;
    const String file = scratch.write(L"a.ico", iconFile()).c_str();
    // Covers a scheme in mixed case, a path with and without an index, and "iconfile:" followed
    // directly by a path without the "//" of an authority.
    for (const String& uri :
         {L"WinSysIcon:0"_s, L"winresicon:shell32.dll,-3"_s, L"winresicon:/C:/windows/system32/shell32.dll"_s,
          pathToURI(file)->toString(), createIconFileURI(file, -1)->toString(), createIconFileURI(file, 0)->toString(),
          L"iconfile:" + pathToURI(file)->getRawPath()}) {
        SCOPED_TRACE(UTF8Text(uri).c_str());
        P<IIcon> icon = load(uri);
        EXPECT_EQ(icon->getSize(), smallSize());
        const HICON handle = handleOf(icon);
        icon = nullptr;
        EXPECT_FALSE(isAlive(handle));
    }
}

TEST(Icons, AnIndexPicksOneOfAFilesIcons)
{
    const auto first = pixelsOf(load(L"winresicon:shell32.dll,0"));
    // A negative number is a resource id, here 4, while zero and above count the icons by
    // position. Text that is no number, like "four", gives the same picture as 0.
    const auto folder = pixelsOf(load(L"winresicon:shell32.dll,-4"));
    EXPECT_NE(first, folder);
    EXPECT_EQ(pixelsOf(load(L"winresicon:shell32.dll,four")), first);
    EXPECT_EQ(pixelsOf(load(L"iconfile:///C:/windows/system32/shell32.dll#-4")), folder);
}

TEST(Icons, LoadFromAModulesResources)
{
    // A module loaded as data gets a handle whose low bits Windows uses as a mark, so it differs
    // from that of a normally loaded module. Both kinds must work.
    const ModuleHandle data{LoadLibraryExW(L"notepad.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE)};
    const auto inModule = [](HMODULE module, const wchar_t* name) {
        return L"winModRes://" + int64ToString(reinterpret_cast<intptr_t>(module)) + name;
    };
    for (const String& uri : {inModule(GetModuleHandleW(L"shell32.dll"), L"/*4"), inModule(data.get(), L"/*768")})
        EXPECT_EQ(load(uri)->getSize(), smallSize());
}

TEST(Icons, EmbeddedOnesCarryTheirPixelsTopRowFirst)
{
    const std::vector<uint32_t> topDown{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006};
    // The same three rows of two pixels in reverse order. Starting at element 4, the top row, and
    // stepping by -8 bytes reads 5-6, 3-4 and 1-2 as stored, which is 1 to 6 in pixel values.
    const uint32_t bottomUp[] = {0xFF000005, 0xFF000006, 0xFF000003, 0xFF000004, 0xFF000001, 0xFF000002};

    const P<IURI> uri = getIconFactory()->createEmbeddedIconURI(topDown.data(), 8, 3);
    // The record has 8 + 24 = 32 bytes, which Base64 writes as 43 characters plus one of padding.
    // The URI has "%00" in the padding's place, and loading accepts it.
    EXPECT_EQ(uri->toString(), L"embeddedresourceicon:AgAAAAMAAAABAAD/AgAA/wMAAP8EAAD/BQAA/wYAAP8%00");
    EXPECT_EQ(getIconFactory()->createEmbeddedIconURI(bottomUp + 4, -8, 3)->toString(), uri->toString());

    for (const P<IIcon>& icon : {getIconFactory()->loadIcon(*uri), load(uri->toString())}) {
        EXPECT_EQ(icon->getSize(), (IconSize{2, 3}));
        EXPECT_EQ(pixelsOf(icon), topDown);
    }
}

TEST(Icons, EmbeddedOnesLeaveNoGdiObjectBehind)
{
    const auto loadWholeAndCutShort = [] {
        load(embeddedURI({1, 1, -1}))->getSize();
        // Two by two needs four pixels and the record has three, so reading fails partway through
        // and must still free what was created.
        EXPECT_THROW(load(embeddedURI({2, 2, 0, 0, 0})), CEndOfStreamError);
    };
    // A first run creates whatever is made once and then kept, so that it doesn't count as a leak
    // between the two measurements.
    loadWholeAndCutShort();
    const auto before = freeGdiSlots();
    loadWholeAndCutShort();
    EXPECT_EQ(freeGdiSlots(), before);
}

TEST(Icons, OnlyTheURIThatOwnsAHandleHandsItOver)
{
    const HICON handle = createMonochromeIcon();
    P<IURI> uri = createIconHandleURI(handle);
    // A clone doesn't own the handle and so yields a different one. The original URI still has it
    // to give afterwards.
    EXPECT_NE(handleOf(getIconFactory()->loadIcon(*uri->clone())), handle);

    P<IIcon> icon = getIconFactory()->loadIcon(*uri);
    EXPECT_EQ(handleOf(icon), handle);
    // The first load moved the handle into the icon, so a second load from the same URI can't
    // return it again.
    EXPECT_NE(handleOf(getIconFactory()->loadIcon(*uri)), handle);
    uri = nullptr;
    EXPECT_EQ(icon->getSize(), (IconSize{32, 32}));
    icon = nullptr;
    EXPECT_FALSE(isAlive(handle));

    const HICON neverLoaded = createMonochromeIcon();
    // The returned URI dies at the end of this statement, and a handle that nobody loaded dies
    // with it.
    createIconHandleURI(neverLoaded);
    EXPECT_FALSE(isAlive(neverLoaded));
}

TEST(Icons, URIsWithoutAnIconRaiseTheirError)
{
    // Longer than MAX_PATH, which is 260.
    const String tooLong = std::wstring(300, L'a').c_str();
    // The last record asks for 0x10000 * 0x4000 = 2^30 pixels. At four bytes each that is 2^32,
    // which becomes 0 in 32 bits, so the size must be refused before it is used.
    for (const String& uri :
         {L"winsysicon:99999"_s, L"winsysicon:-1"_s, L"winHandle:/0"_s, L"winHandle:/18446744073709551615"_s,
          L"file:///C:/missing.ico"_s, L"http://example.org/a.ico"_s,
          L"iconfile:///C:/windows/system32/shell32.dll#x"_s, L"iconfile:///C:/windows/system32/shell32.dll%00.ico#0"_s,
          L"iconfile:" + tooLong, L"winModRes:/missing"_s, L"winModRes://0"_s, L"winModRes://4096/*1"_s,
          L"winModRes://-1/*1"_s, embeddedURI({0, 1}), embeddedURI({1, -1, 0}), embeddedURI({-1, -1, 0}),
          embeddedURI({0x10000, 0x4000, 0})})
        EXPECT_EQ(descriptionOf<CError>([&] { load(uri); }), L"Error loading icon '" + uri + L"'.");

    for (const String& uri :
         {L"winresicon:missing.dll,1"_s, L"winresicon:shell32.dll,-9999"_s, L"winresicon:" + tooLong})
        EXPECT_EQ(descriptionOf<CError>([&] { load(uri); }),
                  L"CIconFactory::loadIcon: ResourceIcon with URI: " + uri + L" could not be loaded");

    for (const wchar_t* uri : {L"winsysicon:x", L"winsysicon:", L"winHandle:/x", L"winHandle://", L"winModRes://x/a"})
        EXPECT_THROW(load(uri), CParseError);
    // 20000 * 20000 pixels take 1.6 billion bytes, which still fits in 31 bits. The error
    // therefore comes from the data running out, not from the size.
    for (const String& uri : {L"embeddedresourceicon:"_s, embeddedURI({1}), embeddedURI({20000, 20000, 0})})
        EXPECT_THROW(load(uri), CEndOfStreamError);
}
