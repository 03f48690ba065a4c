#include "system/os/UserFolders.h"

#include "filesystem/FileURI.h"
#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/CException.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/stores/CRegistryValueStore.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {
namespace {

/// In the order of `FolderKind`.
constexpr int32_t csidlOfKind[] = {
    CSIDL_PERSONAL,        CSIDL_MYMUSIC,      CSIDL_MYVIDEO,      CSIDL_MYPICTURES, CSIDL_PERSONAL, CSIDL_STARTUP,
    CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO, CSIDL_COMMON_MUSIC, CSIDL_PROFILE,    CSIDL_NETWORK,  CSIDL_DRIVES,
};

int32_t toCSIDL(FolderKind kind, FolderKind lastKnown)
{
    return kind >= FolderKind::documents && kind <= lastKnown ? csidlOfKind[static_cast<size_t>(kind)] : CSIDL_PERSONAL;
}

String readShellFoldersValue(const wchar_t* name)
{
    return readRegistryString(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)",
                              name, nullString);
}

} // namespace

UserFolders UserFolders::ofThisMachine()
{
    return {getSpecialFolderURI, getSpecialFolderShellIdURI, readShellFoldersValue,
            [] { return isWindowsNT() ? nullptr : findFirstFixedDriveURI(); }};
}

P<IURI> UserFolders::getAppData() const
{
    if (P<IURI> folder = askShell(CSIDL_LOCAL_APPDATA))
        return folder;
    const String local = askRegistry(L"Local AppData");
    const P<IURI> folder = folderPathToURI(local.isNull() ? askRegistry(L"AppData") : local);
    return folder ? folder : findLastResort();
}

P<IURI> UserFolders::getDesktop() const
{
    const P<IURI> folder = askShell(CSIDL_DESKTOPDIRECTORY);
    return folder ? folder : folderPathToURI(askRegistry(L"Desktop"));
}

P<IURI> UserFolders::getDocuments(FolderKind kind) const
{
    const int32_t csidl = toCSIDL(kind, FolderKind::computer);
    P<IURI> folder = askShell(csidl);
    if (!folder && csidl != CSIDL_PERSONAL)
        folder = askShell(CSIDL_PERSONAL);
    if (!folder)
        folder = folderPathToURI(askRegistry(L"Personal"));
    return folder ? folder : findLastResort();
}

P<IURI> UserFolders::getSpecial(FolderKind kind) const
{
    const int32_t csidl = toCSIDL(kind, FolderKind::profile);
    const P<IURI> folder = kind == FolderKind::commonMusic ? askShell(csidl) : askShellForId(csidl);
    return folder || csidl == CSIDL_PERSONAL ? folder : askShellForId(CSIDL_PERSONAL);
}

String readRegistryString(HKEY root, const String& subKey, const String& name, const String& defaultValue)
{
    try {
        return makeObject<CRegistryValueStore>(root, subKey, OpenMode::read)->getString(name, defaultValue);
    } catch (const CException&) {
        return defaultValue;
    }
}

P<IURI> findFirstFixedDriveURI()
{
    DWORD drives = GetLogicalDrives() >> 2;
    for (char root[] = R"(C:\)"; drives != 0; ++root[0], drives >>= 1) {
        if ((drives & 1) && GetDriveTypeA(root) == DRIVE_FIXED)
            return pathToURI(root);
    }
    return nullptr;
}

} // namespace lumo::win32
