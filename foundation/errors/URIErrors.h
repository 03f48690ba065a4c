#pragma once

#include "foundation/errors/Errors.h"
#include "foundation/io/IURI.h"

namespace lumo {

/// An error about the resource that a URI names. It keeps its own copy of the URI.
class CURIError : public CError {
public:
    /// "%URI%" in the description becomes the URI's Windows path, or "<uri unknown>" without a URI.
    CURIError(const String& description, const IURI* uri);
    P<CException> clone() const override { return makeObject<CURIError>(*this); }

    /// Null when the error was made without one.
    virtual P<IURI> getURI() const { return uri; }

protected:
    P<IURI> uri;
};

class CFileError : public CURIError {
public:
    CFileError(const String& description, const IURI* uri);
    P<CException> clone() const override { return makeObject<CFileError>(*this); }
};

class CFileNotFoundError : public CFileError {
public:
    CFileNotFoundError();
    explicit CFileNotFoundError(const String& description);
    explicit CFileNotFoundError(const IURI& uri);

    /// The text that names the file, followed by a blank and the detail.
    CFileNotFoundError(const String& detail, const IURI& uri);

    P<CException> clone() const override { return makeObject<CFileNotFoundError>(*this); }
};

class CFileAccessDeniedError : public CFileError {
public:
    explicit CFileAccessDeniedError(const IURI& uri);
    P<CException> clone() const override { return makeObject<CFileAccessDeniedError>(*this); }
};

class CURIFormatError : public CURIError {
public:
    explicit CURIFormatError(const IURI* uri = nullptr);
    P<CException> clone() const override { return makeObject<CURIFormatError>(*this); }
};

class CURITypeNotSupportedError : public CURIError {
public:
    explicit CURITypeNotSupportedError(const IURI* uri = nullptr);
    P<CException> clone() const override { return makeObject<CURITypeNotSupportedError>(*this); }
};

/// An independent copy; null for null.
P<IURI> cloneURI(const IURI* uri);

} // namespace lumo
