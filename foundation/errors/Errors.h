#pragma once

#include "foundation/errors/CException.h"

#include <cstdint>

namespace lumo {

class CError : public CException {
public:
    /// A null description reads "Unspecified error", a null title "Error".
    explicit CError(const String& description, const String& title = nullString);
    P<CException> clone() const override { return makeObject<CError>(*this); }
};

/// Its clone is a plain `CException`.
class COutOfmemoryException : public CException {
public:
    COutOfmemoryException(const String& message, int64_t requestedBytes);

protected:
    int64_t requestedBytes;
};

class CParseError : public CError {
public:
    explicit CParseError(const String& description);
    P<CException> clone() const override { return makeObject<CParseError>(*this); }
};

class CInvalidVolumeIDError : public CError {
public:
    explicit CInvalidVolumeIDError(const String& volumeId);
    P<CException> clone() const override { return makeObject<CInvalidVolumeIDError>(*this); }
};

class CNoSuchObjectError : public CError {
public:
    explicit CNoSuchObjectError(const String& message = nullString);
    P<CException> clone() const override { return makeObject<CNoSuchObjectError>(*this); }
};

class CReadOnlyError : public CError {
public:
    explicit CReadOnlyError(const String& objectDescription);
    P<CException> clone() const override { return makeObject<CReadOnlyError>(*this); }
};

} // namespace lumo
