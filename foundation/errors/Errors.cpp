#include "foundation/errors/Errors.h"

#include "foundation/errors/StringLocalizer.h"

namespace lumo {
namespace {

String orUnspecified(const String& description)
{
    return description.isNull() ? "Unspecified error"_s : description;
}

} // namespace

CError::CError(const String& description, const String& title)
    : CException(orUnspecified(description), title.isNull() ? "Error"_s : title)
{}

COutOfmemoryException::COutOfmemoryException(const String& message, int64_t requestedBytes)
    : CException(orUnspecified(message), "OutOfMemory"_s), requestedBytes(requestedBytes)
{}

CParseError::CParseError(const String& description) : CError(description, "Parse error"_s) {}

CInvalidVolumeIDError::CInvalidVolumeIDError(const String& volumeId)
    : CError(L"Invalid volume id: "_s + volumeId, "Invalid Volume ID Error"_s)
{}

CNoSuchObjectError::CNoSuchObjectError(const String& message)
    : CError(message.isNull() ? localize("lumo.CNoSuchObjectError.desc"_s, L"No such object."_s) : message)
{}

CReadOnlyError::CReadOnlyError(const String& objectDescription)
    : CError(localize("lumo.readOnlyErrorObjectDesc"_s, "The object (%DESC%) is read-only and cannot be changed."_s)
                 .replaceAll("%DESC%"_s, objectDescription))
{}

} // namespace lumo
