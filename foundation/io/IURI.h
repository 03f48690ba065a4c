#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

class IEnum;

/// The name of a resource. A component is absent (its getters give the null string) or present, even when empty.
/// The raw getters keep percent escapes; the others undo them.
class IURI : public virtual IBase {
public:
    /// No component is present, apart from an empty path. The authority's text is not looked at.
    virtual bool isEmpty() const = 0;
    /// There is no scheme.
    virtual bool isRelative() const = 0;
    /// False for an opaque URI, "scheme:anything", which keeps all that follows the colon as its path.
    virtual bool isHierarchical() const = 0;
    /// The path ends with "/".
    virtual bool isFolder() const = 0;

    virtual bool hasScheme() const = 0;
    /// Ignores case.
    virtual bool isScheme(const String& name) const = 0;
    virtual String getScheme() const = 0;

    /// All that follows the scheme's colon, the fragment included.
    virtual String getSchemeSpecificPart() const = 0;
    virtual String getRawSchemeSpecificPart() const = 0;

    virtual bool hasAuthority() const = 0;
    virtual String getAuthority() const = 0;
    virtual String getRawAuthority() const = 0;

    virtual bool hasUserInfo() const = 0;
    virtual String getUserInfo() const = 0;
    virtual String getRawUserInfo() const = 0;

    virtual bool hasHost() const = 0;
    /// As written: a host is never decoded.
    virtual String getHost() const = 0;

    virtual bool hasPort() const = 0;
    virtual String getPortString() const = 0;
    /// -1 when there is none.
    virtual int32_t getPort() const = 0;

    virtual bool hasPath() const = 0;
    /// Without "." and ".." segments, as far as they can be resolved.
    virtual String getPath() const = 0;
    virtual String getRawPath() const = 0;

    /// The file name is the last segment of a path that does not end with "/".
    virtual bool hasFileName() const = 0;
    virtual String getFileName() const = 0;
    virtual String getRawFileName() const = 0;

    /// The name is the last segment, of a file's path or a folder's.
    virtual bool hasName() const = 0;
    virtual String getName() const = 0;
    virtual String getRawName() const = 0;

    /// Ignores case. An extension includes its dot; the empty text matches a URI that has none.
    virtual bool isExtension(const String& extension) const = 0;
    virtual bool hasExtension() const = 0;
    virtual String getExtension() const = 0;
    virtual String getRawExtension() const = 0;

    /// The folder is the path up to and including the "/" before the name.
    virtual bool hasFolder() const = 0;
    virtual String getFolder() const = 0;
    virtual String getRawFolder() const = 0;

    /// This URI with its folder as the path; null without a folder. The root is its own parent.
    virtual P<IURI> getParentURI() const = 0;
    /// A copy of a folder's URI, otherwise the parent.
    virtual P<IURI> getFolderURI() const = 0;

    virtual bool hasQuery() const = 0;
    virtual String getQuery() const = 0;
    virtual String getRawQuery() const = 0;
    /// The decoded names as strings, in order, repeats included.
    virtual P<IEnum> getQueryParameterNames() const = 0;
    /// The decoded value of the first "name=value" of that name, ignoring case; the null string when there is none.
    virtual String getQueryParameter(const String& name) const = 0;

    virtual bool hasFragment() const = 0;
    virtual String getFragment() const = 0;
    virtual String getRawFragment() const = 0;

    /// The path is "/".
    virtual bool isRoot() const = 0;
    /// The folder is "/".
    virtual bool isInRoot() const = 0;

    /// Resolves a relative URI against `base`, in place. Any other stays as it is.
    virtual void makeAbsolute(const IURI& base) = 0;
    /// Rewrites this URI relative to `base`, all of whose segments count as folders. It stays as it is unless the two
    /// share the scheme, the host and (when `base` is not the root) their first segment.
    virtual void makeRelative(const IURI& base) = 0;

    virtual P<IURI> clone() const = 0;

    /// The text with every character outside ASCII written as escaped UTF-8.
    virtual String toASCIIString() const = 0;
    virtual String toUTF8String() const = 0;
};

} // namespace lumo
