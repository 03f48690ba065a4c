#include "filesystem/shell/ShellObjects.h"

#include "filesystem/shell/CDesktopFileObject.h"
#include "filesystem/shell/CShellFolderCursor.h"
#include "filesystem/shell/ShellIdURI.h"
#include "foundation/errors/CException.h"
#include "io/uri/DiskPath.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {
namespace {

/// "C:" alone would be the drive's current folder.
String getParsingName(const IURI& uri)
{
    const String name = uri.getName();
    const bool isDrive = name.getLength() == 2 && !name->findChar(':').isEndMarker();
    return isDrive ? name + L"\\" : name;
}

} // namespace

P<IFileObject> createShellFileObject(const IURI& uri)
{
    P<CItemIDList> parent, item;
    parseShellIdURI(uri)->split(parent, item);
    if (!parent)
        return makeObject<CDesktopFileObject>();
    return makeObject<CShellFileObject>(makeObject<CShellFolder>(*parent), *item);
}

P<IFileObjectCursor> createShellFolderCursor(const IURI& folder)
{
    return makeObject<CShellFolderCursor>(folder);
}

P<CItemIDList> pathToItemIDList(const String& path)
{
    return CShellFolder{CItemIDList{}}.parseDisplayName(nullptr, path);
}

P<CItemIDList> uriToItemIDList(const IURI& uri)
{
    if (!uri.isScheme(L"file"_s))
        return parseShellIdURI(uri);
    // The shell, too, would read the plain path of "d." as that of "d". Where the disk path is refused, the shell may
    // still make something of the URI's own path.
    const std::wstring exact = getDiskPath(uri);
    return pathToItemIDList(exact.empty() ? uriToPath(uri, false) : exact.c_str());
}

P<IURI> getFileIconURI(const IURI& uri, bool open)
{
    try {
        const P<CItemIDList> list = pathToItemIDList(uriToPath(uri, false));
        if (!list->removeLastItem())
            return CDesktopFileObject{}.getIconURI(open);
        const CShellFolder parent{*list};
        return parent.getIconURI(*parent.parseDisplayName(nullptr, getParsingName(uri)), open);
    } catch (const CException&) {
        return nullptr;
    }
}

} // namespace lumo::win32
