#include "io/streams/StreamErrors.h"

namespace lumo {

CStreamError::CStreamError(const String& description, const IURI* uri) : CURIError(description, uri) {}

CStreamClosedError::CStreamClosedError() : CStreamError(L"The stream has been closed.") {}

CEndOfStreamError::CEndOfStreamError(const IURI* uri) : CStreamError(L"Unexpected end of data stream.", uri)
{
    if (uri)
        description = L"Unexpected end of data stream (uri: '" + uri->toString() + L"').";
}

void requireBytes(int64_t available, int32_t wanted)
{
    if (available < wanted)
        throw CEndOfStreamError();
}

} // namespace lumo
