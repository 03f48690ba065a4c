#include "foundation/random/SystemRandom.h"

#include "foundation/errors/Errors.h"
#include "foundation/text/format/CStringFormat.h"

#include <windows.h>

#include <bcrypt.h>

namespace lumo {

uint32_t drawSystemRandom()
{
    uint32_t value = 0;
    const NTSTATUS status =
        BCryptGenRandom(nullptr, reinterpret_cast<UCHAR*>(&value), sizeof value, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (!BCRYPT_SUCCESS(status))
        throw CError(formatString(L"The system gave no random number (status %08X)."_s, static_cast<uint32_t>(status)));
    return value;
}

} // namespace lumo
