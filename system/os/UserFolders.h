#pragma once

#include "foundation/io/IURI.h"
#include "foundation/text/String.h"
#include "system/os/FolderKind.h"

#include <windows.h>

#include <functional>

namespace lumo::win32 {

/// Finds the user's folders: through the shell, and failing that in the ways of older Windows. Null when all fail.
struct UserFolders {
    std::function<P<IURI>(int32_t csidl)> askShell;
    std::function<P<IURI>(int32_t csidl)> askShellForId;
    /// A value of the "Shell Folders" key, or the null string.
    std::function<String(const wchar_t* name)> askRegistry;
    /// Null on the NT family.
    std::function<P<IURI>()> findLastResort;

    static UserFolders ofThisMachine();

    P<IURI> getAppData() const;
    P<IURI> getDesktop() const;
    P<IURI> getDocuments(FolderKind kind) const;
    P<IURI> getSpecial(FolderKind kind) const;
};

/// The default for a value that is missing, is no REG_SZ or cannot be read.
String readRegistryString(HKEY root, const String& subKey, const String& name, const String& defaultValue);

/// From C on. Null when there is none.
P<IURI> findFirstFixedDriveURI();

} // namespace lumo::win32
