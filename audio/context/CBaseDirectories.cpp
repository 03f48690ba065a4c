/*
 * Starts the temporary directory from the system's; the others stay null.
 */
#include "audio/context/CBaseDirectories.h"

#include "system/ISystem.h"

namespace vexa::common {

CBaseDirectories::CBaseDirectories() : temp(getSystem()->getTempFolder()) {}

} // namespace vexa::common
