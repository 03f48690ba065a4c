#include "filesystem/shell/CDesktopFileObject.h"

#include "filesystem/shell/CShellFolder.h"
#include "filesystem/shell/ShellIdURI.h"
#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/Errors.h"

namespace lumo::win32 {

CDesktopFileObject::CDesktopFileObject() : itemIDList(getSpecialFolderList(CSIDL_DESKTOP))
{
    constexpr UINT request = SHGFI_DISPLAYNAME | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED;

    SHFILEINFOW information{};
    information.dwAttributes = SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
    if (!itemIDList || !queryShellItem(*itemIDList, information, request))
        throw CError(L"Error obtaining information about the shell's root item."_s);

    name = information.szDisplayName;
    subFolders = information.dwAttributes & SFGAO_HASSUBFOLDER;
    fileSystemAncestor = information.dwAttributes & SFGAO_FILESYSANCESTOR;
    uri = createShellIdURI(*itemIDList, true);
}

P<IURI> CDesktopFileObject::getIconURI(bool open) const
{
    return getItemIDListIconURI(*itemIDList, open);
}

void CDesktopFileObject::refuseChange()
{
    throw CReadOnlyError(L"desktop"_s);
}

} // namespace lumo::win32
