#include "filesystem/shell/CShellFolder.h"

#include "filesystem/icons/IconURIs.h"
#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/Errors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/uri/DiskPath.h"
#include "io/uri/IPathes.h"

#include <shlwapi.h>

namespace lumo::win32 {
namespace {

constexpr UINT iconLocationCapacity = 2000;
constexpr int32_t noIcon = -1;

void checkItemInformation(HRESULT result)
{
    if (FAILED(result))
        throw CError(L"Error obtaining shell folder item information."_s);
}

UINT iconVariant(bool open)
{
    return open ? GIL_OPENICON : 0;
}

} // namespace

CShellFolder::CShellFolder(const CItemIDList& list)
    : CShellFolder(list, asInterface<IShellFolder>(bindToObject(list.get(), IID_IShellFolder)))
{}

CShellFolder::CShellFolder(const CItemIDList& list, ComPointer<IShellFolder> bound)
    : itemIDList(list), shellFolder(std::move(bound))
{
    if (!shellFolder)
        throw CError(L"Error binding to shell folder."_s);
}

CItemIDList CShellFolder::getAbsoluteList(const CItemIDList& item) const
{
    CItemIDList list = itemIDList;
    list.append(item);
    return list;
}

ComPointer<IEnumIDList> CShellFolder::enumObjects(HWND window, SHCONTF flags) const
{
    IEnumIDList* enumerator = nullptr;
    if (FAILED(shellFolder->EnumObjects(window, flags, &enumerator)))
        throw CError(L"Error enumerating shell folder contents."_s);
    return ComPointer<IEnumIDList>{enumerator};
}

SFGAOF CShellFolder::getAttributesOf(const CItemIDList& item, SFGAOF mask) const
{
    const ITEMIDLIST* child = item.get();
    checkItemInformation(shellFolder->GetAttributesOf(1, &child, &mask));
    return mask;
}

String CShellFolder::getDisplayNameOf(const CItemIDList& item, SHGDNF flags) const
{
    STRRET name{};
    checkItemInformation(shellFolder->GetDisplayNameOf(item.get(), flags, &name));
    wchar_t* text = nullptr;
    checkItemInformation(StrRetToStrW(&name, item.get(), &text));
    return TaskMemory<wchar_t>{text}.get();
}

P<CItemIDList> CShellFolder::parseDisplayName(HWND window, const String& name) const
{
    ITEMIDLIST* list = nullptr;
    const auto parse = [&](const String& text) {
        std::wstring writable{WideText(text).view()};
        return hasEmbeddedNul(text)
                   ? E_INVALIDARG
                   : shellFolder->ParseDisplayName(window, nullptr, writable.data(), nullptr, &list, nullptr);
    };

    String tried = name;
    HRESULT result = parse(tried);
    // Without the prefix a name such as "d." would stand for "d".
    const std::wstring wide{WideText(name).view()};
    if (FAILED(result) && wide.starts_with(longPathPrefix) && !hasTrimmedName(wide)) {
        tried = makeWCharString(toPlainForm(wide));
        result = parse(tried);
    }
    if (FAILED(result))
        throw CError(L"Error obtaining ITEMIDLIST from path or name:" + tried + L" result:" + intToString(result));
    return makeObject<CItemIDList>(TaskMemory<ITEMIDLIST>{list});
}

String CShellFolder::getTypeName(const CItemIDList& item) const
{
    SHFILEINFOW information{};
    return queryShellItem(getAbsoluteList(item), information, SHGFI_TYPENAME) ? String(information.szTypeName)
                                                                              : nullString;
}

int32_t CShellFolder::getIconIndex(const CItemIDList& item, bool open) const
{
    const auto icons = receiveInterface<IShellIcon>(
        [&](void** result) { return shellFolder->QueryInterface(IID_IShellIcon, result); });
    int index = noIcon;
    return icons && icons->GetIconOf(item.get(), iconVariant(open), &index) == S_OK ? index : noIcon;
}

bool CShellFolder::getIconLocation(const CItemIDList& item, bool open, String& file, int32_t& index) const
{
    const ITEMIDLIST* child = item.get();
    const auto extractor = receiveInterface<IExtractIconW>([&](void** result) {
        return shellFolder->GetUIObjectOf(nullptr, 1, &child, IID_IExtractIconW, nullptr, result);
    });

    wchar_t location[iconLocationCapacity + 1] = {};
    UINT flags = 0;
    const bool found = extractor && extractor->GetIconLocation(iconVariant(open), location, iconLocationCapacity,
                                                               &index, &flags) == S_OK;
    file = found ? String(location) : nullString;
    if (!found)
        index = noIcon;
    return found;
}

P<IURI> CShellFolder::getIconURI(const CItemIDList& item, bool open) const
{
    if (P<IURI> uri = getItemIDListIconURI(getAbsoluteList(item), open))
        return uri;

    int32_t index = getIconIndex(item, open);
    if (index != noIcon)
        return createSystemIconURI(index);

    String file;
    return getIconLocation(item, open, file, index) ? createIconFileURI(file, index) : nullptr;
}

bool queryShellItem(const CItemIDList& list, SHFILEINFOW& information, UINT flags)
{
    const auto* const asName = reinterpret_cast<const wchar_t*>(list.get());
    return SHGetFileInfoW(asName, 0, &information, sizeof information, SHGFI_PIDL | flags) != 0;
}

P<IURI> getItemIDListIconURI(const CItemIDList& list, bool open)
{
    constexpr UINT overlays = SHGFI_ADDOVERLAYS | SHGFI_LINKOVERLAY;
    constexpr UINT requests[] = {SHGFI_SYSICONINDEX | overlays, SHGFI_SYSICONINDEX, SHGFI_ICON | overlays};

    for (const UINT request : requests) {
        SHFILEINFOW information{};
        if (!queryShellItem(list, information, request | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0)))
            continue;
        if (information.hIcon)
            return createIconHandleURI(information.hIcon);
        return information.iIcon != noIcon ? createSystemIconURI(information.iIcon) : nullptr;
    }
    return nullptr;
}

} // namespace lumo::win32
