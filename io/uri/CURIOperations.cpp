/*
 * Answers questions about a URI's parts and derives other URIs from it. The path is cut and the
 * query split in raw form, so that an escaped delimiter stays data, and the query's pieces are
 * decoded only then. makeAbsolute and makeRelative rewrite the object in place, with the help of
 * the segment functions. Both test the object's own parts before they overwrite them, so their
 * steps cannot be reordered freely.
 */
#include "io/uri/CURI.h"

#include "foundation/containers/IArray.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/PathSegments.h"

#include <algorithm>

namespace lumo {
namespace {

String decodePiece(std::wstring_view raw)
{
    return percentDecode(makeWCharString(raw));
}

String getParameterName(std::wstring_view rawParameter)
{
    return decodePiece(rawParameter.substr(0, rawParameter.find(L'=')));
}

} // namespace

bool CURI::isEmpty() const
{
    return !hasScheme() && !hasUserInfo() && !hasHost() && !hasPort() && !hasQuery() && !hasFragment() &&
           path.decoded.isEmpty();
}

bool CURI::isScheme(const String& name) const
{
    return hasScheme() && scheme->equalsIgnoreCase(name);
}

bool CURI::isFolder() const
{
    return path.decoded->endsWith(L"/");
}

bool CURI::isRoot() const
{
    return path.decoded == L"/";
}

bool CURI::isInRoot() const
{
    return getFolder() == L"/";
}

bool CURI::isExtension(const String& extension) const
{
    return getExtension()->equalsIgnoreCase(extension);
}

URIComponent CURI::getPathPart(PathPart part) const
{
    const WideText wide{path.raw};
    const std::wstring_view text = wide.view();
    const auto cut = [](std::wstring_view raw) { return URIComponent::fromRaw(makeWCharString(raw)); };
    if (!hasPath())
        return {};
    if (text == L"/")
        return part == PathPart::folder ? cut(text) : URIComponent{};

    // For "/a/b.ogg" the folder is "/a/", the name "b.ogg" and the extension ".ogg". "/a/b/" gives
    // the folder "/a/" and the name "b", but no file name and no extension.
    const bool isFile = !text.ends_with(L'/');
    const std::wstring_view named = isFile ? text : text.substr(0, text.size() - 1);
    // Without a slash rfind gives npos, and adding 1 wraps it to 0: the folder is then empty.
    const std::wstring_view folder = named.substr(0, named.rfind(L'/') + 1);
    const std::wstring_view name = named.substr(folder.size());
    const size_t dot = name.rfind(L'.');

    switch (part) {
    case PathPart::fileName: return isFile ? cut(name) : URIComponent{};
    case PathPart::name: return isFile || !folder.empty() ? cut(name) : URIComponent{};
    case PathPart::extension: return isFile && dot != name.npos ? cut(name.substr(dot)) : URIComponent{};
    case PathPart::folder: return !folder.empty() ? cut(folder) : URIComponent{};
    }
    return {};
}

// Null when the path has no folder part. Otherwise the parent keeps the authority, the query and
// the fragment.
P<IURI> CURI::getParentURI() const
{
    const String folder = getFolder();
    if (folder.isNull())
        return nullptr;
    P<CURI> parent = makeObject<CURI>(scheme, folder, host, portText, userInfo.decoded, nullString, fragment.decoded);
    parent->query = query; // Encoding it anew would turn an escaped "&" into a delimiter.
    return parent;
}

P<IURI> CURI::getFolderURI() const
{
    return isFolder() ? clone() : getParentURI();
}

// The query is split before it is decoded, so that an escaped "&" or "=" is data.

P<IEnum> CURI::getQueryParameterNames() const
{
    const P<IArray> names = createArray();
    const WideText raw{query.raw};
    for (const std::wstring_view parameter : splitAt(raw.view(), L'&'))
        names->add(getParameterName(parameter).get());
    return getArrayEnum(names);
}

// The first match wins, and a parameter without "=" is passed over: in "a=1&A=2&b", "a" gives "1"
// and "b" gives null, though getQueryParameterNames lists "b".
String CURI::getQueryParameter(const String& name) const
{
    const WideText raw{query.raw};
    for (const std::wstring_view parameter : splitAt(raw.view(), L'&')) {
        const size_t equals = parameter.find(L'=');
        if (equals != parameter.npos && getParameterName(parameter)->equalsIgnoreCase(name))
            return decodePiece(parameter.substr(equals + 1));
    }
    return nullString;
}

void CURI::makeAbsolute(const IURI& base)
{
    if (!isRelative())
        return;

    if (!hasAuthority() && !hasPath() && !hasQuery()) {
        const URIComponent ownFragment = fragment;
        assign(base);
        fragment = ownFragment;
        hasSchemeSpecificPart = true;
        return;
    }

    scheme = base.getScheme();
    if (hasAuthority())
        return;

    assignAuthority(base);
    if (!path.raw.startsWith(L"/")) {
        // Without a slash between them, the path would become part of the host's name.
        const bool isBareAuthority = base.hasAuthority() && !base.hasPath() && hasPath();
        setRawPath(mergePaths(isBareAuthority ? L"/"_s : base.getRawPath(), path.raw));
    }
}

void CURI::makeRelative(const IURI& base)
{
    if (isRelative() || !base.hasScheme() || scheme != base.getScheme() || !haveSameHost(*this, base))
        return;

    const WideText ownPath{path.raw};
    const WideText basePath{base.getRawPath()};
    const auto ownSegments = getPathSegments(ownPath.view());
    const auto baseSegments = getPathSegments(basePath.view());
    auto [own, other] = std::ranges::mismatch(ownSegments, baseSegments);
    // Without a common first segment the URI stays absolute, unless the base is the root, which
    // has no segments to share.
    if (own == ownSegments.begin() && !base.isRoot())
        return;

    std::wstring relative;
    // Each base segment left over counts as a folder to climb out of, the last one too:
    // "/a/b/c.ogg" against "/a/d/" gives "../b/c.ogg".
    for (; other != baseSegments.end(); ++other)
        relative += L"../";
    for (; own != ownSegments.end(); ++own)
        relative.append(*own) += L'/';
    // This has to come before setRawPath, because isFolder looks at the path that is about to be
    // replaced. Equal paths leave nothing to pop.
    if (!relative.empty() && !isFolder())
        relative.pop_back();

    setRawPath(makeWCharString(relative));
    scheme = nullString;
    assignAuthority(CURI{});
}

bool haveSameHost(const IURI& first, const IURI& second)
{
    return first.getHost()->equalsIgnoreCase(second.getHost());
}

} // namespace lumo
