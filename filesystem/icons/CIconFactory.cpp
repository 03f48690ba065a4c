#include "filesystem/icons/CIconFactory.h"

#include "filesystem/FolderURI.h"
#include "filesystem/icons/CIcon.h"
#include "filesystem/icons/EmbeddedIcon.h"
#include "filesystem/icons/IconURIs.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/object/Cast.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/NumberConversion.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/uri/DiskPath.h"

#include <shellapi.h>

#include <optional>
#include <utility>

namespace lumo::win32 {
namespace {

struct StandardIcon {
    const wchar_t* newShell;
    const wchar_t* oldShell;
};

constexpr StandardIcon standardIcons[] = {
    {L"shell32.dll,-1", L"shell32.dll,-1"},       {L"imageres.dll,-2", L"shell32.dll,-2"},
    {L"imageres.dll,-15", L"shell32.dll,-3"},     {L"imageres.dll,-5", L"shell32.dll,-4"},
    {L"imageres.dll,-4", L"shell32.dll,-5"},      {L"imageres.dll,-25", L"shell32.dll,-18"},
    {L"imageres.dll,-113", L"shell32.dll,-236"},  {L"imageres.dll,-1024", L"shell32.dll,-44"},
    {L"shell32.dll,-242", L"shell32.dll,-242"},   {L"shell32.dll,-299", L"shell32.dll,-299"},
    {L"imageres.dll,-61", L"shell32.dll,-302"},   {L"shell32.dll,-319", L"shell32.dll,-319"},
    {L"explorer.exe,-101", L"explorer.exe,-101"},
};
constexpr StandardIcon unknownIcon{L"shell32,-1", L"shell32,-1"};

/// The shell hands out its image list along with the icon index of any file; the program is sure to exist.
HIMAGELIST getSystemImageList()
{
    constexpr DWORD capacity = 2000;
    wchar_t program[capacity + 1] = {};
    GetModuleFileNameW(nullptr, program, capacity);
    SHFILEINFOW information{};
    return reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(program, 0, &information, sizeof information, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

P<IIcon> ownIcon(IconHandle icon)
{
    return icon ? makeObject<CIcon>(std::move(icon)) : nullptr;
}

std::optional<int32_t> parseIndex(const String& text)
{
    try {
        return parseInt32(text);
    } catch (const CParseError&) {
        return std::nullopt;
    }
}

HICON loadSmallIcon(HMODULE module, const String& name, UINT flags)
{
    return static_cast<HICON>(LoadImageW(module, WideText(name).c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                         GetSystemMetrics(SM_CYSMICON), flags));
}

/// Empty when the file has no path that Windows could take.
std::wstring findIconFile(const IURI& file)
{
    try {
        return getDiskPath(file);
    } catch (const CError&) {
        return {};
    }
}

IconHandle loadIconFile(const IURI& file)
{
    // Not LR_SHARED: an icon from a file is never found again, and a shared one may never be destroyed.
    const std::wstring path = findIconFile(file);
    return IconHandle{path.empty() ? nullptr : loadSmallIcon(nullptr, makeWCharString(path), LR_LOADFROMFILE)};
}

IconHandle extractSmallIcon(const IURI& file, int32_t index)
{
    const std::wstring path = findIconFile(file);
    IconHandle icon;
    if (path.empty() || ExtractIconExW(path.c_str(), index, nullptr, icon.put(), 1) == 0)
        return {};
    return icon;
}

IconHandle loadIndexedIconFile(const IURI& uri)
{
    const P<IURI> file = createURI(L"file"_s, uri.getPath(), uri.getHost());
    const String fragment = uri.getFragment();
    if (fragment.isEmpty() || fragment == L"-1")
        return loadIconFile(*file);
    const auto index = parseIndex(fragment);
    return index ? extractSmallIcon(*file, *index) : IconHandle{};
}

IconHandle loadResourceIcon(const IURI& uri)
{
    String file = uri.getPath();
    int32_t index = 0;
    if (const StringPosition comma = file->findChar(','); !comma.isEndMarker()) {
        index = parseIndex(file.substring(comma.charIndex + 1)).value_or(0);
        file = file.substring(0, comma);
    }

    IconHandle icon = extractSmallIcon(*createURI(L"file"_s, file), index);
    if (!icon)
        throw CError(
            formatString(L"CIconFactory::loadIcon: ResourceIcon with URI: %s could not be loaded"_s, uri.toString()));
    return icon;
}

/// Only the URI that owns the handle can give it away. To every other the icon is somebody else's.
IconHandle takeOrCopyHandle(const IURI& uri)
{
    if (const auto* owner = dynamicCast<CWin32IconHandleURI>(&uri))
        if (IconHandle icon = owner->takeHandle())
            return icon;

    const uint64_t value = parseUInt64(getRootlessPath(uri));
    if (!std::in_range<uintptr_t>(value))
        return {};
    return IconHandle{CopyIcon(reinterpret_cast<HICON>(static_cast<uintptr_t>(value)))};
}

/// Windows follows a module handle as a pointer, so a number from a URI must first prove to be one.
bool isModule(uintptr_t handle)
{
    constexpr uintptr_t dataFileBits = 3; // They mark a module that was loaded for its resources alone.
    const auto* const base = reinterpret_cast<const void*>(handle & ~dataFileBits);
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(base, &region, sizeof region) != 0 && region.AllocationBase == base &&
           region.State == MEM_COMMIT &&
           (region.Type == MEM_IMAGE || (region.Type == MEM_MAPPED && (handle & dataFileBits) != 0));
}

P<IIcon> loadModuleIcon(const IURI& uri)
{
    HMODULE module = GetModuleHandleW(nullptr);
    if (const String authority = uri.getAuthority(); !authority.isEmpty()) {
        const int64_t value = parseInt64(authority);
        const auto handle = static_cast<uintptr_t>(value);
        const bool fits = std::in_range<uintptr_t>(value) || std::in_range<intptr_t>(value);
        if (!fits || (handle != 0 && !isModule(handle))) // Module 0 stands for the system's own icons.
            return nullptr;
        module = reinterpret_cast<HMODULE>(handle);
    }
    if (!uri.hasPath())
        return nullptr;

    const HICON shared = loadSmallIcon(module, getRootlessPath(uri).replaceAll(L"*", L"#"), LR_SHARED);
    return shared ? makeObject<CIcon>(shared, false) : nullptr;
}

} // namespace

CIconFactory::CIconFactory() : CIconFactory(isWindowsVersionAtLeast(6, 0)) {}

CIconFactory::CIconFactory(bool isNewShell) : systemImageList(getSystemImageList()), isNewShell(isNewShell) {}

P<IIcon> CIconFactory::loadIcon(const IURI& uri) const
{
    if (P<IIcon> icon = findIcon(uri))
        return icon;
    throw CError(localize(L"lumo.gui.win32.CIconFactory.loadIcon"_s, L"Error loading icon '%URI%'."_s)
                     .replaceAll(L"%URI%", uri.toString()));
}

P<IIcon> CIconFactory::findIcon(const IURI& uri) const
{
    if (uri.isScheme(systemIconScheme)) {
        const int32_t index = parseInt32(uri.getSchemeSpecificPart());
        return ownIcon(IconHandle{ImageList_GetIcon(systemImageList, index, ILD_TRANSPARENT)});
    }
    if (uri.isScheme(iconFileScheme))
        return ownIcon(loadIndexedIconFile(uri));
    if (uri.isScheme(resourceIconScheme))
        return ownIcon(loadResourceIcon(uri));
    if (uri.isScheme(embeddedIconScheme))
        return ownIcon(decodeEmbeddedIcon(uri.getPath()));
    if (uri.isScheme(moduleIconScheme))
        return loadModuleIcon(uri);
    if (uri.isScheme(iconHandleScheme))
        return ownIcon(takeOrCopyHandle(uri));
    return ownIcon(loadIconFile(uri));
}

P<IURI> CIconFactory::getStandardIconURI(int32_t number) const
{
    const StandardIcon& icon = number >= 0 && number < std::ssize(standardIcons) ? standardIcons[number] : unknownIcon;
    return makeObject<CURI>(String(resourceIconScheme) + L":" + (isNewShell ? icon.newShell : icon.oldShell));
}

P<IURI> CIconFactory::createEmbeddedIconURI(const void* pixels, int32_t stride, int32_t rows) const
{
    return createURI(embeddedIconScheme, encodeEmbeddedIcon(pixels, stride, rows));
}

} // namespace lumo::win32

const lumo::P<lumo::IIconFactory>& lumo::getIconFactory()
{
    return getDefaultService<IIconFactory, win32::CIconFactory>();
}
