#include "filesystem/shell/ShellNamespace.h"

#include "filesystem/shell/ShellIdURI.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {
namespace {

/// `SHGetPathFromIDListW` is told no size. It promises to stay within MAX_PATH; shell extensions are less careful.
constexpr size_t shellPathCapacity = 4 * MAX_PATH;

bool isRoot(const ITEMIDLIST* list)
{
    return !list || list->mkid.cb == 0;
}

/// Not every shell function takes the null list for the root.
const ITEMIDLIST* orEmpty(const ITEMIDLIST* list)
{
    static constexpr ITEMIDLIST empty{};
    return list ? list : &empty;
}

ComPointer<IMalloc> getShellAllocator()
{
    return receive<ComPointer<IMalloc>>(SHGetMalloc);
}

} // namespace

CItemIDList splitItemIDList(const ITEMIDLIST* list, CItemIDList* last)
{
    P<CItemIDList> parent, item;
    CItemIDList{orEmpty(list), true}.split(parent, item);
    if (last)
        last->assign(*item);
    return std::move(parent ? *parent : *item);
}

ComPointer<IShellFolder> getDesktopShellFolder()
{
    return receive<ComPointer<IShellFolder>>(SHGetDesktopFolder);
}

ComPointer<IUnknown> bindToObject(const ITEMIDLIST* list, const IID& id)
{
    const auto desktop = getDesktopShellFolder();
    if (!desktop)
        return nullptr;
    return receiveInterface<IUnknown>([&](void** result) {
        return isRoot(list) ? desktop->QueryInterface(id, result) : desktop->BindToObject(list, nullptr, id, result);
    });
}

ComPointer<IUnknown> bindToParent(const ITEMIDLIST* list, const IID& id, CItemIDList* last)
{
    CItemIDList item;
    auto parent = bindToObject(splitItemIDList(list, &item).get(), id);
    if (last)
        *last = parent ? std::move(item) : CItemIDList{};
    return parent;
}

ComPointer<IUnknown> getUIObject(const ITEMIDLIST* list, const IID& id, HWND owner)
{
    CItemIDList last;
    const auto parent = asInterface<IShellFolder>(bindToParent(list, IID_IShellFolder, &last));
    if (!parent)
        return nullptr;
    const ITEMIDLIST* item = last.get();
    return receiveInterface<IUnknown>(
        [&](void** result) { return parent->GetUIObjectOf(owner, 1, &item, id, nullptr, result); });
}

CItemIDList resolveShellLink(const ITEMIDLIST* list, bool fallBack)
{
    if (const auto link = asInterface<IShellLinkW>(getUIObject(list, IID_IShellLinkW, nullptr)))
        if (auto target = receive<TaskMemory<ITEMIDLIST>>([&](auto result) { return link->GetIDList(result); }))
            return CItemIDList{std::move(target)};
    return {fallBack ? orEmpty(list) : nullptr, true};
}

String getShellPath(const ITEMIDLIST* list)
{
    wchar_t path[shellPathCapacity] = {};
    return SHGetPathFromIDListW(orEmpty(list), path) ? String(path) : nullString;
}

String withFinalSeparator(const String& path)
{
    return path.isNull() || path->endsWith(L"/") || path->endsWith(L"\\") ? path : path + L"\\";
}

P<IURI> folderPathToURI(const String& path)
{
    return path.isEmpty() ? nullptr : pathToURI(withFinalSeparator(path));
}

String getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks)
{
    if (resolveLinks)
        return getPathFromItemIDList(resolveShellLink(list, true).get(), false);

    const bool isFolder = bindToObject(list, IID_IShellFolder) != nullptr;
    const String path = getShellPath(list);
    if (path.isEmpty())
        return nullString;
    return isFolder ? withFinalSeparator(path) : path;
}

P<IURI> getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks)
{
    const String path = getPathFromItemIDList(list, resolveLinks);
    return path.isNull() ? nullptr : pathToURI(path);
}

P<CItemIDList> getSpecialFolderList(int32_t csidl)
{
    auto list = receive<TaskMemory<ITEMIDLIST>>(
        [&](auto result) { return SHGetSpecialFolderLocation(nullptr, csidl, result); });
    return list ? makeObject<CItemIDList>(std::move(list)) : nullptr;
}

P<IURI> getSpecialFolderURI(int32_t csidl)
{
    const P<CItemIDList> list = getSpecialFolderList(csidl);
    if (!list)
        return nullptr;
    const String path = getShellPath(list->get());
    if (path.isNull())
        return createShellIdURI(*list, true);
    return folderPathToURI(path);
}

bool isRecycleBin(const IURI& uri, decltype(&SHGetDataFromIDListW) describeItem)
{
    const String path = uriToPath(uri, false);
    if (hasEmbeddedNul(path))
        return false;
    const auto list = receive<TaskMemory<ITEMIDLIST>>(
        [&](auto result) { return SHParseDisplayName(WideText(path).c_str(), nullptr, result, 0, nullptr); });
    if (!list)
        return false;

    const ITEMIDLIST* item = nullptr;
    const auto parent = receiveInterface<IShellFolder>(
        [&](void** result) { return SHBindToParent(list.get(), IID_IShellFolder, result, &item); });
    SHDESCRIPTIONID description{};
    return parent &&
           SUCCEEDED(describeItem(parent.get(), item, SHGDFIL_DESCRIPTIONID, &description, sizeof description)) &&
           description.clsid == CLSID_RecycleBin;
}

void* shellAlloc(size_t byteCount)
{
    const auto allocator = getShellAllocator();
    return allocator ? allocator->Alloc(byteCount) : nullptr;
}

void shellFree(void* block)
{
    if (const auto allocator = getShellAllocator())
        allocator->Free(block);
}

} // namespace lumo::win32
