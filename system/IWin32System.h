#pragma once

#include "filesystem/shell/CItemIDList.h"
#include "system/ISystem.h"

#include <windows.h>

struct IShellFolder;

namespace lumo::win32 {

class IWin32SystemMessageHandler : public virtual IBase {
public:
    /// True when the message is dealt with, and is to be neither translated nor dispatched.
    virtual bool handleMessage(MSG& message) = 0;
};

/// The system object's services that only Windows has. Cast `getSystem()` to reach them.
class IWin32System : public virtual ISystem {
public:
    // A DLL's version has the major number in the high 16 bits and the minor in the low.

    /// 0 when the DLL does not load or does not tell.
    virtual uint32_t getDllVersion(const String& fileName) const = 0;
    /// These three count as 4.0 then.
    virtual uint32_t getShell32Version() const = 0;
    virtual uint32_t getShlwapiVersion() const = 0;
    virtual uint32_t getComctl32Version() const = 0;
    virtual bool isShell32VersionAtLeast(uint32_t major, uint32_t minor) const = 0;
    virtual bool isShlwapiVersionAtLeast(uint32_t major, uint32_t minor) const = 0;
    virtual bool isComctl32VersionAtLeast(uint32_t major, uint32_t minor) const = 0;

    // The shell's namespace: filesystem/shell/ShellNamespace.h has the contracts. Lists and interfaces come with an
    // owner; a list that is detached from its owner goes back through `shellFree`.

    virtual CItemIDList splitItemIDList(const ITEMIDLIST* list, CItemIDList* last) const = 0;
    virtual ComPointer<IUnknown> bindToParent(const ITEMIDLIST* list, const IID& id, CItemIDList* last) const = 0;
    virtual ComPointer<IUnknown> bindToObject(const ITEMIDLIST* list, const IID& id) const = 0;
    virtual ComPointer<IUnknown> getUIObject(const ITEMIDLIST* list, const IID& id, HWND owner) const = 0;
    virtual CItemIDList resolveShellLink(const ITEMIDLIST* list, bool fallBack) const = 0;
    virtual ComPointer<IShellFolder> getDesktopShellFolder() const = 0;
    virtual String getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) const = 0;
    virtual P<IURI> getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) const = 0;
    virtual CItemIDList copyItemIDList(const ITEMIDLIST* list) const = 0;
    virtual void shellFree(void* block) const = 0;
    virtual void* shellAlloc(size_t byteCount) const = 0;

    // The version of Windows

    virtual bool isWindowsNT() const = 0;
    virtual bool isWindows2000Or98OrLater() const = 0;
    virtual bool isWindows2000OrMEOrLater() const = 0;
    virtual bool isWindows2000OrLater() const = 0;
    virtual bool isWindowsXPOr2003() const = 0;
    virtual bool isWindowsXPOrLater() const = 0;
    virtual bool isWindowsVistaOrLater() const = 0;
    virtual bool isWindows7OrLater() const = 0;
    virtual bool isWindows8OrLater() const = 0;

    // The shell again

    virtual P<IURI> getSpecialFolderURI(int32_t csidl) const = 0;
    virtual bool isRecycleBin(const IURI& uri) const = 0;
};

} // namespace lumo::win32
