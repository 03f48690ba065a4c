/*
 * Answers questions about the process, the machine and the Windows version, mostly by passing them
 * to helpers or Win32. Version checks follow three paths: the running Windows is tested against a
 * WindowsRange, the three shell libraries have their own version members, and other DLLs are
 * queried by file name. Apart from setExecutionState, the methods are const queries.
 */
#include "system/CSystem.h"

#include "foundation/text/StringConversion.h"
#include "system/machine/CProcessorInformation.h"
#include "system/os/MachineState.h"
#include "system/os/UserName.h"
#include "system/os/VersionFacts.h"

namespace lumo::win32 {

uint32_t CSystem::getCurrentProcessId() const
{
    return GetCurrentProcessId();
}

P<IURI> CSystem::getExecutableURI() const
{
    return executableURI;
}

String CSystem::getOSName() const
{
    return describeWindows(VersionFacts::current());
}

SystemOSVersion CSystem::getOSVersion() const
{
    return toOSVersion(VersionFacts::current());
}

SystemMemoryStatus CSystem::getMemoryStatus() const
{
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the structure's size is set beforehand. Since the
    // structure starts zeroed, a failed call yields zeros and not random figures.
    status.dwLength = sizeof status;
    GlobalMemoryStatusEx(&status);
    // The order is virtual before physical, and total before available in each pair. The virtual
    // figures describe this process's address space, not the machine's page file.
    return {status.ullTotalVirtual, status.ullAvailVirtual, status.ullTotalPhys, status.ullAvailPhys};
}

int32_t CSystem::getProcessorCount() const
{
    return countProcessors();
}

bool CSystem::hasTouchInput() const
{
    return reportsTouchInput(WindowsVersion::current(), GetSystemMetrics(SM_DIGITIZER));
}

bool CSystem::setExecutionState(int32_t flags)
{
    // Windows returns the previous state, or 0 on failure, so only the comparison with 0 tells
    // success. The request belongs to the calling thread.
    return SetThreadExecutionState(toExecutionState(flags)) != 0;
}

String CSystem::getUserName() const
{
    return queryUserName();
}

String CSystem::getLineSeparator() const
{
    return L"\r\n"_s;
}

uint32_t CSystem::getDllVersion(const String& fileName) const
{
    // The temporary WideText lives until the whole call has returned, so the pointer stays valid
    // while it is being used.
    return queryDllVersion(WideText(fileName).c_str());
}

uint32_t CSystem::getShell32Version() const
{
    return shell32Version.get();
}

uint32_t CSystem::getShlwapiVersion() const
{
    return shlwapiVersion.get();
}

uint32_t CSystem::getComctl32Version() const
{
    return comctl32Version.get();
}

bool CSystem::isShell32VersionAtLeast(uint32_t major, uint32_t minor) const
{
    return shell32Version.isAtLeast(major, minor);
}

bool CSystem::isShlwapiVersionAtLeast(uint32_t major, uint32_t minor) const
{
    return shlwapiVersion.isAtLeast(major, minor);
}

bool CSystem::isComctl32VersionAtLeast(uint32_t major, uint32_t minor) const
{
    return comctl32Version.isAtLeast(major, minor);
}

bool CSystem::isWindowsNT() const
{
    // The qualifier is needed: a plain isWindowsNT() would find this member and call itself
    // without end.
    return win32::isWindowsNT();
}

bool CSystem::isWindows2000Or98OrLater() const
{
    return isInRange(WindowsRange::from2000Or98);
}

bool CSystem::isWindows2000OrMEOrLater() const
{
    return isInRange(WindowsRange::from2000OrME);
}

bool CSystem::isWindows2000OrLater() const
{
    return isInRange(WindowsRange::from2000);
}

bool CSystem::isWindowsXPOr2003() const
{
    return isInRange(WindowsRange::xpOr2003);
}

bool CSystem::isWindowsXPOrLater() const
{
    return isInRange(WindowsRange::fromXP);
}

bool CSystem::isWindowsVistaOrLater() const
{
    return isInRange(WindowsRange::fromVista);
}

bool CSystem::isWindows7OrLater() const
{
    return isInRange(WindowsRange::from7);
}

bool CSystem::isWindows8OrLater() const
{
    return isInRange(WindowsRange::from8);
}

} // namespace lumo::win32
