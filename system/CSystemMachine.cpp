/*
 * Hands out descriptions of the processor, displays and network adapters, and derives the hardware
 * ID from two of them.
 */
#include "system/CSystem.h"

#include "system/machine/CDisplayInformation.h"
#include "system/machine/CHardwareId.h"
#include "system/machine/CNetworkAdapterInformation.h"
#include "system/machine/CProcessorInformation.h"

namespace lumo::win32 {

P<IProcessorInformation> CSystem::getProcessorInformation() const
{
    return makeObject<CProcessorInformation>();
}

P<IArray> CSystem::getDisplays() const
{
    return listDisplays();
}

P<IEnum> CSystem::getNetworkAdapters() const
{
    return listNetworkAdapters();
}

P<CHardwareId> CSystem::getHardwareId() const
{
    // Both objects are held only by temporaries, which live until makeHardwareId has returned.
    return makeHardwareId(*getNetworkAdapters(), *getProcessorInformation());
}

} // namespace lumo::win32
