/*
 * Moves URIs from one base folder to another and passes shell requests on to the free functions of
 * the same namespace. The real logic is in resolveURI, which makes a URI relative to its old base,
 * adapts the names where the target needs it, attaches the result to the new base and checks that
 * it has not slipped out. The remaining methods add no rules of their own.
 */
#include "system/CSystem.h"

#include "filesystem/FolderURI.h"
#include "filesystem/shell/Associations.h"
#include "filesystem/shell/ShellNamespace.h"
#include "io/uri/CURI.h"
#include "system/time/CFileTimes.h"

namespace lumo::win32 {
namespace {

bool isAbsoluteFolder(const IURI& uri)
{
    return uri.isFolder() && !uri.isRelative();
}

bool isDevice(const IURI& uri)
{
    return uri.isScheme(L"wpd"_s) || uri.isScheme(L"wmd"_s);
}

P<IURI> createRelativeURI(const String& path, const String& fragment)
{
    // With no scheme and no host the result is relative, which makeAbsolute needs in order to
    // attach it to a base.
    return makeObject<CURI>(nullString, path, nullString, nullString, nullString, nullString, fragment);
}

/// Both are free of dot segments, but for those that climb above the root.
bool liesBelow(const String& path, const String& folder)
{
    // For the folder "/Music/", the path "/Music/../x" is refused. The added slash also catches
    // "/Music/..", which ends without one, while a name such as "/Music/..a" still passes.
    return path.startsWith(folder) && !(path + L"/").startsWith(folder + L"../");
}

} // namespace

P<IURI> CSystem::resolveURI(const IURI& uri, const IURI& fromBase, const IURI& toBase) const
{
    // A relative URI needs no usable fromBase, but an absolute one can only be made relative to an
    // absolute folder. The new base has to be an absolute folder in both cases.
    if (uri.isEmpty() || !(uri.isRelative() || isAbsoluteFolder(fromBase)) || !isAbsoluteFolder(toBase))
        return nullptr;

    // The changes below are made to a clone, so the caller's URI stays as it is.
    P<IURI> result = uri.clone();
    result->makeRelative(fromBase);
    // Still absolute means that it could not be expressed relative to fromBase, so there is
    // nothing to attach to the new base.
    if (!result->isRelative())
        return nullptr;

    // The new base cannot be both "file" and a device scheme, so at most one of the two rebuilds
    // below takes place.
    const bool comesToDisk = toBase.isScheme(L"file"_s) && fromBase.getScheme() != toBase.getScheme();
    const bool takesFragment = isDevice(toBase) && toBase.hasFragment();
    // Names from another scheme may hold characters that a disk forbids. The null replacement
    // escapes them first and the percent signs then become underscores, so "a:b" turns into
    // "a%3Ab" and finally "a_3Ab". The drive colon is not exempt, because the path is relative.
    if (comesToDisk)
        result = createRelativeURI(makeValidPath(getRootlessPath(*result), nullString, false).replaceAll(L"%", L"_"),
                                   nullString);
    if (takesFragment)
        result = createRelativeURI(getRootlessPath(*result), toBase.getFragment());
    result->makeAbsolute(toBase);

    // A reference may climb out with a plain "../". A name may not: neither one that hides its slashes in escapes,
    // nor a device's, which has just been decoded.
    const bool climbsOpenly = !comesToDisk && !takesFragment && !liesBelow(result->getRawPath(), toBase.getRawPath());
    // With "/Music/" as the new base, "../x" climbs in the raw path already and is allowed.
    // "..%2Fx" looks harmless there, but its decoded path is "/Music/../x", so the answer is null.
    return climbsOpenly || liesBelow(result->getPath(), toBase.getPath()) ? result : nullptr;
}

P<IFileTimes> CSystem::getFileTimes(const IURI& uri) const
{
    return makeWin32FileTimes(uri);
}

void CSystem::openURI(const IURI& uri) const
{
    // The qualifier picks the free function; without it the name would find this member. The same
    // holds for the other forwarding methods below.
    win32::openURI(uri);
}

P<IURI> CSystem::getAssociatedApplication(const IURI& uri) const
{
    return win32::getAssociatedApplication(uri);
}

CItemIDList CSystem::splitItemIDList(const ITEMIDLIST* list, CItemIDList* last) const
{
    return win32::splitItemIDList(list, last);
}

CItemIDList CSystem::copyItemIDList(const ITEMIDLIST* list) const
{
    return {list, true};
}

ComPointer<IShellFolder> CSystem::getDesktopShellFolder() const
{
    return win32::getDesktopShellFolder();
}

ComPointer<IUnknown> CSystem::bindToObject(const ITEMIDLIST* list, const IID& id) const
{
    return win32::bindToObject(list, id);
}

ComPointer<IUnknown> CSystem::bindToParent(const ITEMIDLIST* list, const IID& id, CItemIDList* last) const
{
    return win32::bindToParent(list, id, last);
}

ComPointer<IUnknown> CSystem::getUIObject(const ITEMIDLIST* list, const IID& id, HWND owner) const
{
    return win32::getUIObject(list, id, owner);
}

CItemIDList CSystem::resolveShellLink(const ITEMIDLIST* list, bool fallBack) const
{
    return win32::resolveShellLink(list, fallBack);
}

String CSystem::getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) const
{
    return win32::getPathFromItemIDList(list, resolveLinks);
}

P<IURI> CSystem::getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) const
{
    return win32::getURIFromItemIDList(list, resolveLinks);
}

P<IURI> CSystem::getSpecialFolderURI(int32_t csidl) const
{
    return win32::getSpecialFolderURI(csidl);
}

bool CSystem::isRecycleBin(const IURI& uri) const
{
    return win32::isRecycleBin(uri);
}

void* CSystem::shellAlloc(size_t byteCount) const
{
    // Blocks obtained here should go back through shellFree, so that the same allocator releases
    // them.
    return win32::shellAlloc(byteCount);
}

void CSystem::shellFree(void* block) const
{
    win32::shellFree(block);
}

} // namespace lumo::win32

lumo::P<lumo::IURI> lumo::toFileURI(const String& path)
{
    // Goes through the global system object, so it can only be used while getSystem() has one to
    // give.
    return getSystem()->pathToURI(path);
}
