#include "foundation/errors/URIErrors.h"

#include "foundation/errors/StringLocalizer.h"
#include "foundation/io/PathOfURI.h"

namespace lumo {
namespace {

String withPath(const String& text, const IURI& uri)
{
    return text.replaceAll("%FILE%"_s, describePath(uri));
}

String withURI(const String& text, const IURI& uri)
{
    return text.replaceAll("%URI%"_s, uri.toString());
}

} // namespace

// The subclasses set their descriptions after the base is built: a file's name may itself hold "%URI%".

CURIError::CURIError(const String& text, const IURI* uri) : CError(nullString), uri(cloneURI(uri))
{
    if (!text.isNull())
        description = text.replaceAll("%URI%"_s, uri ? describePath(*uri) : L"<uri unknown>"_s);
}

CFileError::CFileError(const String& description, const IURI* uri) : CURIError(description, uri)
{
    title = "FileError"_s;
}

CFileNotFoundError::CFileNotFoundError()
    : CFileNotFoundError(localize("lumo.CFileNotFoundError.GeneralDesc"_s, L"The file was not found."_s))
{}

CFileNotFoundError::CFileNotFoundError(const String& description) : CFileError(description, nullptr)
{
    title = "FileNotFoundError"_s;
}

CFileNotFoundError::CFileNotFoundError(const IURI& uri) : CFileError(nullString, &uri)
{
    title = "FileNotFoundError"_s;
    description = withPath(localize("lumo.CFileNotFoundError.Desc"_s, L"The file '%FILE%' was not found."_s), uri);
}

CFileNotFoundError::CFileNotFoundError(const String& detail, const IURI& uri) : CFileNotFoundError(uri)
{
    description = description + L" " + detail;
}

CFileAccessDeniedError::CFileAccessDeniedError(const IURI& uri) : CFileError(nullString, &uri)
{
    title = "FileAccessDeniedError"_s;
    description =
        withPath(localize("lumo.CFileAccessDeniedError.Desc"_s, L"The access of the file '%FILE%' was denied."_s), uri);
}

CURIFormatError::CURIFormatError(const IURI* uri) : CURIError(nullString, uri)
{
    if (uri)
        description =
            withURI(localize("lumo.CURIFormatError.Desc"_s, L"The URI ('%URI%') has an invalid format."_s), *uri);
    else
        description = localize("lumo.CURIFormatError.GeneralDesc"_s, L"The URI has an invalid format."_s);
}

CURITypeNotSupportedError::CURITypeNotSupportedError(const IURI* uri) : CURIError(nullString, uri)
{
    if (uri)
        description = withURI(
            localize("lumo.CURITypeNotSupportedError.Desc"_s, L"This type of URI ('%URI%') is not supported."_s), *uri);
    else
        description = localize("lumo.CURITypeNotSupportedError.GeneralDesc"_s, L"This type URI is not supported."_s);
}

P<IURI> cloneURI(const IURI* uri)
{
    return uri ? uri->clone() : nullptr;
}

} // namespace lumo
