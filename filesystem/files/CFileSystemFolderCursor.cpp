#include "filesystem/files/CFileSystemFolderCursor.h"

#include "filesystem/FolderURI.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/DiskPath.h"

namespace lumo::win32 {
namespace {

/// Entries are named inside the folder, so a pattern must match names there: with a separator, or as a name of dots
/// alone, it would make the search list another folder, whose entries would then seem to lie in this one.
bool isNamePattern(const String& pattern)
{
    return pattern.isEmpty() ||
           (!isDotName(pattern) && pattern->findChar('\\').isEndMarker() && pattern->findChar('/').isEndMarker());
}

std::wstring getSearchText(const IURI& folder, const String& pattern)
{
    std::wstring path = isNamePattern(pattern) ? getDiskPath(folder) : std::wstring{};
    return path.empty() ? path : path.append(pattern.isEmpty() ? L"*" : WideText(pattern).view());
}

} // namespace

CFileSystemFolderCursor::CFileSystemFolderCursor(const IURI& folder, const String& pattern)
    : folder(toFolderForm(folder)), search(getSearchText(*this->folder, pattern))
{}

P<IURI> CFileSystemFolderCursor::getURI() const
{
    const String name = getName();
    return name.isEmpty() ? nullptr : createEntryURI(*folder, isFolder() ? name + L"/" : name);
}

bool CFileSystemFolderCursor::moveNext()
{
    forgetIcons();
    const WIN32_FIND_DATAW* entry = search.next();
    record = entry ? *entry : WIN32_FIND_DATAW{};
    return entry != nullptr;
}

P<IFileObjectCursor> CFileSystemFolderCursor::openChildCursor() const
{
    if (!isFolder())
        throw CError(
            localize("lumo.win32.CFileSystemFolderCursor.notAFolder"_s, L"The file object is not a folder."_s));
    return makeObject<CFileSystemFolderCursor>(*getURI(), nullString);
}

} // namespace lumo::win32
