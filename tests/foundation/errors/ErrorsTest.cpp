/*
 * Checks the texts, cloning and lifetime of the error classes, the errors made from Win32 codes,
 * and the localizer that supplies replaceable texts. Most checks build an error and compare its
 * title and description with fixed strings. The localizer tests set texts first and then look them
 * up, directly or through an error. Because the process shares one localizer, a test that changes
 * it has to clear it again.
 */
#include "tests/support/Errors.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/errors/Win32Error.h"
#include "tests/support/PrintString.h"
#include "tests/support/Probe.h"

#include <windows.h>

#include <thread>

using namespace lumo;
using support::descriptionOf;

namespace {

void expectError(const CException& error, const wchar_t* title, const wchar_t* description)
{
    const P<CException> clone = error.clone();
    // typeid of a dereferenced pointer gives the run-time class, so a derived error whose clone
    // was merely a CException would fail here.
    EXPECT_EQ(typeid(*clone), typeid(error));
    EXPECT_EQ(clone->getTitle(), title);
    EXPECT_EQ(clone->getDescription(), description);
}

} // namespace

TEST(Errors, HaveTheirStandardTextsAndCloneAsTheirOwnClass)
{
    expectError(CError{nullString}, L"Error", L"Unspecified error");
    expectError(CError{L"", L""}, L"", L"");
    expectError(CParseError{L"bad"}, L"Parse error", L"bad");
    expectError(CInvalidVolumeIDError{L"Q"}, L"Invalid Volume ID Error", L"Invalid volume id: Q");
    expectError(CNoSuchObjectError{}, L"Error", L"No such object.");
    expectError(CReadOnlyError{L"disc"}, L"Error", L"The object (disc) is read-only and cannot be changed.");
    // The placeholder is replaced wherever it occurs, and a null URI has its own substitute text.
    expectError(CURIError{L"%URI%, %URI%", nullptr}, L"Error", L"<uri unknown>, <uri unknown>");
    expectError(CFileError{nullString, nullptr}, L"FileError", L"Unspecified error");
    expectError(CFileNotFoundError{}, L"FileNotFoundError", L"The file was not found.");
    expectError(CURIFormatError{}, L"Error", L"The URI has an invalid format.");
    expectError(CURITypeNotSupportedError{}, L"Error", L"This type URI is not supported.");

    EXPECT_TRUE(CException{L"untitled"}.getTitle().isNull());
    EXPECT_EQ(COutOfmemoryException(nullString, 1).clone()->getTitle(), L"OutOfMemory");
}

TEST(Errors, NameTheirObjectOrElseItsClass)
{
    const auto object = makeObject<CObject>();
    const wchar_t* title = L"Object error";

    expectError(CObjectError{nullptr, nullptr}, title, L"unknown object");
    expectError(CObjectError{object.get(), nullptr, L"<%OBJECTDESC%>"}, title, L"<object: class lumo::CObject object>");
    expectError(CInvalidArgError{}, title,
                L"An invalid argument was passed to method 'unspecified method' of '': unspecified argument");
    // With no object at hand, the type_info names the class instead, and the wording changes from
    // "object:" to "object class:".
    expectError(CInvalidArgError{L"size", L"grow", nullptr, &typeid(CObject)}, title,
                L"An invalid argument was passed to method 'grow' of 'object class: class lumo::CObject': size");
    expectError(CMethodNotImplementedError{}, title, L"Method not implemented (): unspecified method.");
    expectError(CInvalidObjectStateError{nullString}, title, L"The object is in an invalid state (): .");
    expectError(CEndOfEnumError{object.get()}, title,
                L"The object is in an invalid state (object: class lumo::CObject object): "
                L"end of enumeration already reached.");
    expectError(CCastError{*object, typeid(IURI)}, L"Cast error",
                L"Error casting a 'class lumo::CObject' object to 'class lumo::IURI'.");
}

TEST(Errors, ACloneOfASharedErrorGoesWithItsOnePointer)
{
    const auto subject = makeObject<support::Probe>();
    {
        const P<CException> error = CObjectError{subject.get(), nullptr}.clone();
        const P<CException> shared = error;
        // The clone is dropped at once. It must start with a reference count of its own: had it
        // copied the count of error, which has two pointers, it would survive and keep its
        // reference to subject, and the count below would stay above 1.
        error->clone();
    }
    EXPECT_EQ(subject->getReferenceCount(), 1);
}

TEST(Errors, GiveEachThreadItsOwnCodePageText)
{
    const CError wide{L"caf\u00E9 \u4E2D"};
    // The pointer is kept across another thread's call to what(), which must not overwrite or move
    // this thread's text.
    const char* text = wide.what();
    std::thread{[] {
        EXPECT_STREQ(CError{L"a much longer text from elsewhere"}.what(), "a much longer text from elsewhere");
    }}.join();
    // The é becomes the single byte 0xE9, and the character after the space leaves nothing behind.
    EXPECT_STREQ(text, "caf\xE9 ");

    const CError narrow{"as it is"};
    // An error built from narrow text hands out the description's own characters, so the two
    // pointers are equal and no conversion takes place.
    EXPECT_EQ(static_cast<const void*>(narrow.what()), narrow.getDescription()->getData());
    EXPECT_STREQ(CException{nullString}.what(), "");
}

TEST(Win32Errors, CarryTheSystemsText)
{
    const String denied = getWin32ErrorText(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(denied->endsWith(L"denied."));

    EXPECT_EQ(descriptionOf<CError>([] { throwWin32Error(ERROR_ACCESS_DENIED); }), denied);
    EXPECT_EQ(descriptionOf<CError>([] { throwWin32Error(ERROR_ACCESS_DENIED, L""); }), L"");
    // The system has no text for this code, so the placeholder is replaced by nothing and just the
    // parentheses remain.
    EXPECT_EQ(descriptionOf<CError>([] { throwWin32Error(0x2FFFFFFF, L"(%ERRORDESC%)"); }), L"()");
    EXPECT_EQ(descriptionOf<CError>([] {
                  // The code is set right before the throwing call because later Windows calls on
                  // this thread could replace it.
                  SetLastError(ERROR_ACCESS_DENIED);
                  throwLastWin32Error(L"(%ERRORDESC%)");
              }),
              L"(" + denied + L")");
}

TEST(Win32Errors, ForMissingFilesAreFileErrors)
{
    const auto notAURI = makeObject<CObject>();
    // The object passed along is no URI, and the result must still be a file error rather than a
    // failed cast.
    EXPECT_EQ(descriptionOf<CFileNotFoundError>([&] { throwWin32Error(ERROR_FILE_NOT_FOUND, L"", notAURI.get()); }),
              L"The file was not found.");
    EXPECT_EQ(descriptionOf<CFileNotFoundError>([] { throwWin32Error(ERROR_PATH_NOT_FOUND, L"(%ERRORDESC%)"); }),
              L"(" + getWin32ErrorText(ERROR_PATH_NOT_FOUND) + L")");
}

TEST(Localizers, AnswerTheirOwnTextThenTheFallbacksThenTheDefault)
{
    const P<IStringLocalizer> localizer = createStringLocalizer();
    const P<IStringLocalizer> fallback = createStringLocalizer();
    localizer->setFallback(fallback.get());
    for (const wchar_t* key : {L"own", L"empty", L"null"})
        fallback->setText(key, L"fallback");
    localizer->setText(L"own", L"mine");
    localizer->setText(L"empty", L"");
    // A null text counts as no entry, so the lookup goes on to the fallback.
    localizer->setText(L"null", nullString);

    // Keys set as wide text are found by narrow text too. They are case-sensitive: "OWN" matches
    // neither localizer and gets the default.
    for (const auto& [key, text] :
         {std::pair{"own", L"mine"}, {"empty", L""}, {"null", L"fallback"}, {"OWN", L"default"}})
        EXPECT_EQ(localizer->localize(key, L"default"), text) << key;

    localizer->clear();
    // Clearing removes the localizer's own texts but leaves its link to the fallback in place.
    EXPECT_EQ(localizer->localize(L"own", L"default"), L"fallback");
    localizer->setFallback(nullptr);
    EXPECT_EQ(localizer->localize(L"own", L"default"), L"default");
}

TEST(Localizers, TranslateTheErrors)
{
    getStringLocalizer()->setText("lumo.readOnlyErrorObjectDesc", L"%DESC%? %DESC%!");
    const CReadOnlyError error{L"nein"};
    // The description is read after this call and is still translated, so an error fixes its text
    // when it is built. Without the clearing, other tests in the process would see this template
    // instead of the standard text.
    getStringLocalizer()->clear();
    EXPECT_EQ(error.getDescription(), L"nein? nein!");
}
