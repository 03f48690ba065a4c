/*
 * Forwards the free path functions to one shared IPathes service, which getService obtains through
 * createPathes, while isDiskURI and hasEmbeddedNul judge their argument without it.
 */
#include "io/uri/IPathes.h"

#include "foundation/io/PathOfURI.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/CPathes.h"

namespace lumo {

P<IPathes> createPathes()
{
    return makeObject<win32::CPathes>();
}

const P<IPathes>& getPathes()
{
    return getService<IPathes, createPathes>();
}

P<IURI> pathToURI(const String& path)
{
    return getPathes()->pathToURI(path);
}

String uriToPath(const IURI& uri, bool keepOtherSchemes)
{
    return getPathes()->uriToPath(uri, keepOtherSchemes);
}

String describePath(const IURI& uri)
{
    return uriToPath(uri, true);
}

bool isDiskURI(const IURI& uri)
{
    return !uri.hasScheme() || uri.isScheme(L"file"_s);
}

bool hasEmbeddedNul(const String& path)
{
    // The search covers the view's whole length; a scan for a terminator would take the embedded
    // NUL for the end.
    return WideText(path).view().find(L'\0') != std::wstring_view::npos;
}

} // namespace lumo
