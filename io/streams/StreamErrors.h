#pragma once

#include "foundation/errors/URIErrors.h"

#include <cstdint>

namespace lumo {

class CStreamError : public CURIError {
public:
    explicit CStreamError(const String& description, const IURI* uri = nullptr);
    P<CException> clone() const override { return makeObject<CStreamError>(*this); }
};

class CStreamClosedError : public CStreamError {
public:
    CStreamClosedError();
    P<CException> clone() const override { return makeObject<CStreamClosedError>(*this); }
};

class CEndOfStreamError : public CStreamError {
public:
    explicit CEndOfStreamError(const IURI* uri = nullptr);
    P<CException> clone() const override { return makeObject<CEndOfStreamError>(*this); }
};

/// Makes an exact operation of a lax one: raises `CEndOfStreamError` when fewer bytes were there than wanted.
void requireBytes(int64_t available, int32_t wanted);

} // namespace lumo
