#pragma once

#include "filesystem/shell/CItemIDList.h"
#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

#include <shellapi.h>
#include <shlobj.h>

namespace lumo::win32 {

/// A folder of the shell's namespace. An `item` is a one-item list relative to it. What the shell refuses raises
/// `CError`, unless the operation says otherwise. Belongs to the thread that made it.
class CShellFolder final : public CObject {
public:
    /// Binds an absolute list.
    explicit CShellFolder(const CItemIDList& list);

    /// For a folder that is bound already.
    CShellFolder(const CItemIDList& list, ComPointer<IShellFolder> bound);

    const CItemIDList& getItemIDList() const { return itemIDList; }
    CItemIDList getAbsoluteList(const CItemIDList& item) const;

    /// Null when the shell reports success and has nothing to enumerate.
    ComPointer<IEnumIDList> enumObjects(HWND window, SHCONTF flags) const;

    SFGAOF getAttributesOf(const CItemIDList& item, SFGAOF mask) const;
    String getDisplayNameOf(const CItemIDList& item, SHGDNF flags) const;

    /// The list, relative to this folder, of a name or a path. A path may be in the long form.
    P<CItemIDList> parseDisplayName(HWND window, const String& name) const;

    /// The null string when the shell has none.
    String getTypeName(const CItemIDList& item) const;

    /// In the system image list; -1 when the folder does not tell.
    int32_t getIconIndex(const CItemIDList& item, bool open) const;

    /// False, with a null file and the index -1, when the folder does not tell.
    bool getIconLocation(const CItemIDList& item, bool open, String& file, int32_t& index) const;

    /// Null when there is no icon to be found.
    P<IURI> getIconURI(const CItemIDList& item, bool open) const;

private:
    const CItemIDList itemIDList;
    const ComPointer<IShellFolder> shellFolder;
};

/// `SHGetFileInfoW` for an absolute list.
bool queryShellItem(const CItemIDList& list, SHFILEINFOW& information, UINT flags);

/// The small icon of an absolute list, with its overlays if the shell can draw them. Null when it has none.
P<IURI> getItemIDListIconURI(const CItemIDList& list, bool open);

} // namespace lumo::win32
