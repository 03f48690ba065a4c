/*
 * Turns shell item lists into paths and "file" URIs. `makeFileURI` builds on this to let code that
 * needs a path accept "shellid" URIs as well.
 */
#include "filesystem/FileURI.h"

#include "filesystem/shell/ShellIdURI.h"
#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/URIErrors.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {

String itemIDListToPath(const CItemIDList& list, bool addSeparator)
{
    const String path = getShellPath(list.get());
    if (path.isNull())
        throw CError(L"The ITEMIDLIST does not refer to a path."_s);
    return addSeparator ? withFinalSeparator(path) : path;
}

P<IURI> itemIDListToURI(const CItemIDList& list, bool addSeparator)
{
    return pathToURI(itemIDListToPath(list, addSeparator));
}

PC<IURI> makeFileURI(const IURI& uri)
{
    // The result is the caller's own object, not a copy.
    if (uri.isScheme(L"file"_s))
        return &uri;
    if (!uri.isScheme(shellIdScheme))
        throw CURITypeNotSupportedError();

    const P<CItemIDList> list = parseShellIdURI(uri);
    // The URI's folder form decides on the final separator, so a folder stays a folder.
    if (list->getFirstItem())
        return itemIDListToURI(*list, uri.isFolder());

    // The empty list names the desktop too.
    const P<CItemIDList> desktop = getSpecialFolderList(CSIDL_DESKTOP);
    return itemIDListToURI(desktop ? *desktop : *list, true);
}

P<IURI> getSpecialFolderShellIdURI(int32_t csidl)
{
    const P<CItemIDList> list = getSpecialFolderList(csidl);
    return list ? createShellIdURI(*list, true) : nullptr;
}

} // namespace lumo::win32
