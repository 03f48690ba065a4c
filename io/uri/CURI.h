#pragma once

#include "foundation/io/IURI.h"
#include "foundation/object/CObject.h"
#include "foundation/text/String.h"
#include "io/uri/URIComponent.h"

#include <string>
#include <string_view>

namespace lumo {

/// The one URI parser; it knows no scheme. Takes no lock: a URI must not change while another thread reads it.
class CURI : public CObject, public virtual IURI {
public:
    CURI() = default;

    /// Any text gives a URI. Escapes of characters outside ASCII are undone first: the reverse of `toASCIIString`.
    explicit CURI(const String& text);

    /// From decoded components, the null string for an absent one. Raises `CParseError` for a port that is no number.
    CURI(const String& scheme, const String& path, const String& host, const String& port, const String& userInfo,
         const String& query, const String& fragment);

    /// `relative`, made absolute against `base`.
    CURI(const IURI& base, const IURI& relative);

    explicit CURI(const IURI& other) { assign(other); }

    CURI& assign(const IURI& other);

    /// Takes the decoded query; the null string removes it.
    void setQuery(const String& text);

    bool isEmpty() const override;
    bool isRelative() const override { return !hasScheme(); }
    bool isHierarchical() const override { return hierarchical; }
    bool isFolder() const override;

    bool hasScheme() const override { return !scheme.isNull(); }
    bool isScheme(const String& name) const override;
    String getScheme() const override { return scheme; }

    String getSchemeSpecificPart() const override;
    String getRawSchemeSpecificPart() const override;

    bool hasAuthority() const override { return authority.isPresent(); }
    String getAuthority() const override { return authority.decoded; }
    String getRawAuthority() const override { return authority.raw; }

    bool hasUserInfo() const override { return userInfo.isPresent(); }
    String getUserInfo() const override { return userInfo.decoded; }
    String getRawUserInfo() const override { return userInfo.raw; }

    bool hasHost() const override { return !host.isNull(); }
    String getHost() const override { return host; }

    bool hasPort() const override { return !portText.isNull(); }
    String getPortString() const override { return portText; }
    int32_t getPort() const override { return port; }

    bool hasPath() const override { return path.isPresent(); }
    String getPath() const override { return path.decoded; }
    String getRawPath() const override { return path.raw; }

    bool hasFileName() const override { return getPathPart(PathPart::fileName).isPresent(); }
    String getFileName() const override { return getPathPart(PathPart::fileName).decoded; }
    String getRawFileName() const override { return getPathPart(PathPart::fileName).raw; }

    bool hasName() const override { return getPathPart(PathPart::name).isPresent(); }
    String getName() const override { return getPathPart(PathPart::name).decoded; }
    String getRawName() const override { return getPathPart(PathPart::name).raw; }

    bool isExtension(const String& extension) const override;
    bool hasExtension() const override { return getPathPart(PathPart::extension).isPresent(); }
    String getExtension() const override { return getPathPart(PathPart::extension).decoded; }
    String getRawExtension() const override { return getPathPart(PathPart::extension).raw; }

    bool hasFolder() const override { return getPathPart(PathPart::folder).isPresent(); }
    String getFolder() const override { return getPathPart(PathPart::folder).decoded; }
    String getRawFolder() const override { return getPathPart(PathPart::folder).raw; }

    P<IURI> getParentURI() const override;
    P<IURI> getFolderURI() const override;

    bool hasQuery() const override { return query.isPresent(); }
    String getQuery() const override { return query.decoded; }
    String getRawQuery() const override { return query.raw; }
    P<IEnum> getQueryParameterNames() const override;
    String getQueryParameter(const String& name) const override;

    bool hasFragment() const override { return fragment.isPresent(); }
    String getFragment() const override { return fragment.decoded; }
    String getRawFragment() const override { return fragment.raw; }

    bool isRoot() const override;
    bool isInRoot() const override;

    void makeAbsolute(const IURI& base) override;
    void makeRelative(const IURI& base) override;

    P<IURI> clone() const override;

    String toString() const override;
    String toASCIIString() const override;
    String toUTF8String() const override;

private:
    enum class PathPart { fileName, name, extension, folder };

    void parse(std::wstring_view text);
    void parseSchemeSpecificPart(std::wstring_view text);
    void parseAuthority(std::wstring_view text);
    void buildAuthority();
    void assignAuthority(const IURI& other);
    void setRawPath(const String& raw);
    void appendSchemeSpecificPart(std::wstring& text) const;

    /// Cut from the raw path when asked for: opening a file needs none of them.
    URIComponent getPathPart(PathPart part) const;

    String scheme = nullString;
    URIComponent authority;
    URIComponent userInfo;
    String host = nullString;
    String portText = nullString;
    int32_t port = -1;
    URIComponent path;
    URIComponent query;
    URIComponent fragment;
    bool hierarchical = true;
    bool hasSchemeSpecificPart = false;
};

/// A URI of decoded components. A null scheme gives a relative reference; an empty host an empty authority.
P<IURI> createURI(const String& scheme, const String& path, const String& host = nullString);

/// A new `CURI` equal to `uri`.
P<CURI> makeCURI(const IURI& uri);

/// Hosts compare without regard to case, and an absent one equals an empty one.
bool haveSameHost(const IURI& first, const IURI& second);

} // namespace lumo
