#include "io/uri/CURI.h"

#include "foundation/errors/Errors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/uri/PathSegments.h"

namespace lumo {
namespace {

/// Cuts off and returns what comes before the first of the delimiters.
std::wstring_view takeUntil(std::wstring_view& text, std::wstring_view delimiters)
{
    const std::wstring_view taken = text.substr(0, text.find_first_of(delimiters));
    text.remove_prefix(taken.size());
    return taken;
}

bool skipPrefix(std::wstring_view& text, std::wstring_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

URIComponent toComponent(std::wstring_view raw)
{
    return URIComponent::fromRaw(makeWCharString(raw));
}

void appendIfPresent(std::wstring& text, std::wstring_view before, const String& part, std::wstring_view after = {})
{
    if (!part.isNull())
        text.append(before).append(WideText(part).view()).append(after);
}

} // namespace

CURI::CURI(const String& text)
{
    parse(WideText(percentDecode(text, firstNonASCII)).view());
}

CURI::CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
           const String& query, const String& fragment)
    : scheme(scheme),
      userInfo(URIComponent::fromDecoded(userInfo, allowedInUserInfo)),
      host(host),
      portText(port),
      port(port.isNull() ? -1 : static_cast<int32_t>(parseUInt32(port))),
      query(URIComponent::fromDecoded(query, allowedInQuery)),
      fragment(URIComponent::fromDecoded(fragment, allowedInFragment)),
      hasSchemeSpecificPart(true)
{
    buildAuthority();
    const bool needsSlash = !host.isNull() && !path.isNull() && !path.startsWith(L"/");
    this->path = URIComponent::fromDecoded(removeDotSegments(needsSlash ? L"/" + path : path), allowedInPath);
}

CURI::CURI(const IURI& base, const IURI& relative) : CURI(relative)
{
    makeAbsolute(base);
}

CURI& CURI::assign(const IURI& other)
{
    scheme = other.getScheme();
    assignAuthority(other);
    path = {other.getRawPath(), other.getPath()};
    query = {other.getRawQuery(), other.getQuery()};
    fragment = {other.getRawFragment(), other.getFragment()};
    hierarchical = other.isHierarchical();
    // Asking for the text would build it, and a URI that has a path has one for sure.
    hasSchemeSpecificPart = hasPath() || !other.getRawSchemeSpecificPart().isNull();
    return *this;
}

void CURI::assignAuthority(const IURI& other)
{
    authority = {other.getRawAuthority(), other.getAuthority()};
    userInfo = {other.getRawUserInfo(), other.getUserInfo()};
    host = other.getHost();
    portText = other.getPortString();
    port = other.getPort();
}

void CURI::setQuery(const String& text)
{
    query = URIComponent::fromDecoded(text, allowedInQuery);
    hasSchemeSpecificPart = true;
}

void CURI::setRawPath(const String& raw)
{
    path = {raw, removeDotSegments(percentDecode(raw))};
}

void CURI::parse(std::wstring_view text)
{
    std::wstring_view rest = text;
    const std::wstring_view head = takeUntil(rest, L":/?#");
    if (skipPrefix(rest, L":")) {
        scheme = makeWCharString(head);
        text = rest;
    }
    parseSchemeSpecificPart(text);
}

void CURI::parseSchemeSpecificPart(std::wstring_view text)
{
    hasSchemeSpecificPart = true;
    hierarchical = isRelative() || text.starts_with(L'/');
    if (!hierarchical) {
        setRawPath(makeWCharString(text));
        return;
    }

    if (skipPrefix(text, L"//"))
        parseAuthority(takeUntil(text, L"/?#"));
    if (const std::wstring_view rawPath = takeUntil(text, L"?#"); !rawPath.empty())
        setRawPath(makeWCharString(rawPath));
    if (skipPrefix(text, L"?"))
        query = toComponent(takeUntil(text, L"#"));
    if (skipPrefix(text, L"#"))
        fragment = toComponent(text);
}

void CURI::parseAuthority(std::wstring_view text)
{
    authority = toComponent(text);

    const size_t at = text.find(L'@');
    std::wstring_view server = at == text.npos ? text : text.substr(at + 1);

    // A colon before the last "]" belongs to an IPv6 address.
    if (const size_t colon = server.find_last_of(L":]"); colon != server.npos && server[colon] == L':') {
        const String digits = makeWCharString(server.substr(colon + 1));
        try {
            port = static_cast<int32_t>(parseUInt32(digits));
        } catch (const CParseError&) {
            return; // Such an authority keeps its text and has no parts.
        }
        portText = digits;
        server = server.substr(0, colon);
    }
    host = makeWCharString(server);
    if (at != text.npos)
        userInfo = toComponent(text.substr(0, at));
}

void CURI::buildAuthority()
{
    if (!hasUserInfo() && !hasPort()) {
        authority = URIComponent::fromRaw(host);
        return;
    }
    std::wstring text;
    appendIfPresent(text, {}, userInfo.raw, L"@");
    appendIfPresent(text, {}, host);
    appendIfPresent(text, L":", portText);
    authority = toComponent(text);
}

void CURI::appendSchemeSpecificPart(std::wstring& text) const
{
    appendIfPresent(text, L"//", authority.raw);
    appendIfPresent(text, {}, path.raw);
    appendIfPresent(text, L"?", query.raw);
    appendIfPresent(text, L"#", fragment.raw);
}

String CURI::getSchemeSpecificPart() const
{
    return percentDecode(getRawSchemeSpecificPart());
}

String CURI::getRawSchemeSpecificPart() const
{
    if (!hasSchemeSpecificPart)
        return nullString;
    std::wstring text;
    appendSchemeSpecificPart(text);
    return makeWCharString(text);
}

String CURI::toString() const
{
    std::wstring text;
    appendIfPresent(text, {}, scheme, L":");
    appendSchemeSpecificPart(text);
    return makeWCharString(text);
}

String CURI::toASCIIString() const
{
    return encodeNonASCII(toString());
}

String CURI::toUTF8String() const
{
    return lumo::toUTF8String(toString());
}

P<IURI> CURI::clone() const
{
    return makeObject<CURI>(*this);
}

P<IURI> createURI(const String& scheme, const String& path, const String& host)
{
    return makeObject<CURI>(scheme, path, host, nullString, nullString, nullString, nullString);
}

P<CURI> makeCURI(const IURI& uri)
{
    return makeObject<CURI>(uri);
}

} // namespace lumo
