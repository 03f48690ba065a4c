/*
 * Checks the messages that URI and stream errors build, and that an error does not depend on the
 * URI object it was made from. Errors of different classes are cloned into one table, so the texts
 * are read from the clones through their common base.
 */
#include "foundation/errors/URIErrors.h"

#include "foundation/errors/Win32Error.h"
#include "io/streams/StreamErrors.h"
#include "io/uri/CURI.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"

#include <windows.h>

namespace lumo {
namespace {

TEST(URIErrors, NameTheirResource)
{
    const CURI file{L"file:///C:/a%20b.ogg"};
    const CURI key{L"registry:A/B"};
    // The placeholder is replaced wherever it occurs, by the disk path if the URI has one and
    // otherwise by its text. The messages about format, type and end of stream quote the URI's
    // text instead, with its escapes. A null message becomes the unspecified error, and one
    // without placeholder, such as "Broken.", does not mention the resource.
    const std::pair<P<CException>, const wchar_t*> cases[] = {
        {CURIError(L"%URI% and %URI%", &file).clone(), LR"(Error: C:\a b.ogg and C:\a b.ogg)"},
        {CURIError(nullString, &file).clone(), L"Error: Unspecified error"},
        {CFileError(L"%URI%", &key).clone(), L"FileError: registry:A/B"},
        {CFileNotFoundError(file).clone(), LR"(FileNotFoundError: The file 'C:\a b.ogg' was not found.)"},
        {CFileNotFoundError(L"Why.", key).clone(), L"FileNotFoundError: The file 'registry:A/B' was not found. Why."},
        {CFileAccessDeniedError(file).clone(),
         LR"(FileAccessDeniedError: The access of the file 'C:\a b.ogg' was denied.)"},
        {CURIFormatError(&file).clone(), L"Error: The URI ('file:///C:/a%20b.ogg') has an invalid format."},
        {CURITypeNotSupportedError(&file).clone(),
         L"Error: This type of URI ('file:///C:/a%20b.ogg') is not supported."},
        {CStreamError(L"Broken.", &file).clone(), L"Error: Broken."},
        {CStreamClosedError().clone(), L"Error: The stream has been closed."},
        {CEndOfStreamError().clone(), L"Error: Unexpected end of data stream."},
        {CEndOfStreamError(&file).clone(), L"Error: Unexpected end of data stream (uri: 'file:///C:/a%20b.ogg')."},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error->getTitle() + L": " + error->getDescription(), text);
    }

    // The system code selects the class: a missing folder on the way is also reported as a file
    // that was not found.
    EXPECT_EQ(
        support::descriptionOf<CFileNotFoundError>([&] { throwWin32Error(ERROR_PATH_NOT_FOUND, nullString, &file); }),
        LR"(The file 'C:\a b.ogg' was not found.)");
}

TEST(URIErrors, KeepTheirOwnCopyOfTheURI)
{
    CURI uri{L"file:///C:/a.ogg"};
    const CFileNotFoundError error{uri};
    // Overwrites the source after the error was made; an error that only referred to it would now
    // show an empty URI.
    uri.assign(CURI{});
    EXPECT_EQ(error.getURI()->toString(), L"file:///C:/a.ogg");
    EXPECT_TRUE(CFileNotFoundError(error).getURI() == error.getURI());
}

} // namespace
} // namespace lumo
