#include "filesystem/shell/CShellFolderCursor.h"

#include "filesystem/shell/ShellObjects.h"
#include "foundation/errors/Errors.h"

namespace lumo::win32 {

CShellFolderCursor::CShellFolderCursor(const IURI& folderURI)
    : CShellFolderCursor(makeObject<CShellFolder>(*uriToItemIDList(folderURI)))
{}

CShellFolderCursor::CShellFolderCursor(P<CShellFolder> enumerated) : CShellFileObject(nullptr, {})
{
    folder = std::move(enumerated);
    try {
        enumerator = folder->enumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
    } catch (const CException&) {
        // A drive without a medium, say: it lists as empty.
    }
}

bool CShellFolderCursor::moveNext()
{
    ITEMIDLIST* next = nullptr;
    while (enumerator && enumerator->Next(1, &next, nullptr) == S_OK) {
        try {
            if (init(folder, CItemIDList{TaskMemory<ITEMIDLIST>{next}}))
                return true;
        } catch (const CError&) {
            // One item that the shell cannot describe must not hide those after it.
        }
    }
    return false;
}

P<IFileObjectCursor> CShellFolderCursor::openChildCursor() const
{
    const P<IURI> current = getURI();
    if (!current)
        throw CNoSuchObjectError();
    return makeObject<CShellFolderCursor>(*current);
}

} // namespace lumo::win32
