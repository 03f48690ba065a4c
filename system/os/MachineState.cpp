#include "system/os/MachineState.h"

#include "system/os/VersionFacts.h"

namespace lumo::win32 {

bool reportsTouchInput(const WindowsVersion& version, int32_t digitizer)
{
    return !isInRange(WindowsRange::xpOr2003, version) && (digitizer & NID_READY) &&
           (digitizer & (NID_MULTI_INPUT | NID_INTEGRATED_TOUCH));
}

uint32_t toExecutionState(int32_t flags)
{
    return (flags & executionState::systemRequired ? ES_SYSTEM_REQUIRED : 0) |
           (flags & executionState::displayRequired ? ES_DISPLAY_REQUIRED : 0) |
           (flags & executionState::continuous ? ES_CONTINUOUS : 0);
}

} // namespace lumo::win32
