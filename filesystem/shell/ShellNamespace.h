#pragma once

#include "filesystem/shell/CItemIDList.h"
#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

#include <shlobj.h>

// What the shell knows about the item that an absolute list names; a null list stands for the root. When the shell
// declines, the answer is null. Initialising COM on the calling thread is the host's business.

namespace lumo::win32 {

/// All items but the last, which goes to `last` if that is given. The root gives two empty lists.
CItemIDList splitItemIDList(const ITEMIDLIST* list, CItemIDList* last);

ComPointer<IShellFolder> getDesktopShellFolder();

/// The item's own interface of that identifier.
ComPointer<IUnknown> bindToObject(const ITEMIDLIST* list, const IID& id);

/// The interface of the folder that holds the item. `last`, if given, receives the item as that folder knows it.
ComPointer<IUnknown> bindToParent(const ITEMIDLIST* list, const IID& id, CItemIDList* last);

ComPointer<IUnknown> getUIObject(const ITEMIDLIST* list, const IID& id, HWND owner);

/// The target of a link. Any other item gives a copy of its own list if `fallBack` is set.
CItemIDList resolveShellLink(const ITEMIDLIST* list, bool fallBack);

/// The path as the shell gives it; the null string for an item that has none.
String getShellPath(const ITEMIDLIST* list);

/// Appends a backslash unless the path ends with a separator. The null string stays null.
String withFinalSeparator(const String& path);

/// The "file" URI of a folder's path, which ends with "/". Null for the empty path.
P<IURI> folderPathToURI(const String& path);

/// A folder's path ends with a separator.
String getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks);
P<IURI> getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks);

P<CItemIDList> getSpecialFolderList(int32_t csidl);

/// A "file" URI, or a "shellid" URI for a virtual folder. Either ends with "/".
P<IURI> getSpecialFolderURI(int32_t csidl);

bool isRecycleBin(const IURI& uri, decltype(&SHGetDataFromIDListW) describeItem = SHGetDataFromIDListW);

/// The shell's allocator, which is the task allocator. A failed allocation answers null.
void* shellAlloc(size_t byteCount);
void shellFree(void* block);

} // namespace lumo::win32
