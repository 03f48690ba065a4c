#pragma once

#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

namespace lumo {

/// Converts between URIs and Windows paths. Has no state: any thread may call it.
class IPathes : public virtual IBase {
public:
    /// The path of a "file" URI or of one without a scheme, in the long form from 240 characters on; raises `CError`
    /// for a long path that has no such form. An authority that cannot be read, such as "host:x", gives the empty
    /// string, as no path does. Another scheme gives the URI's text if `keepOtherSchemes` is set, and otherwise the
    /// empty (not the null) string. Windows may read this path as another item: a call that opens the URI's own item
    /// takes `win32::getDiskPath` (io/uri/DiskPath.h).
    virtual String uriToPath(const IURI& uri, bool keepOtherSchemes) const = 0;

    /// A "file" URI for a path with a drive or a server, a relative reference for any other.
    virtual P<IURI> pathToURI(const String& path) const = 0;

    /// True for a file; false for a folder.
    virtual bool exists(const IURI& uri) const = 0;

    /// False when the name holds characters that Windows forbids; they are appended to `offending`, ", " between.
    virtual bool checkFileName(const String& name, String& offending) const = 0;

    /// True when `uri` names the file `location`, or lies in the folder `location`, as their paths are opened: with
    /// dot segments resolved after decoding, so that "a%2F..%2F..%2Fb" lies outside the folder of "a". False where
    /// either has no path. Only the scheme's case matters.
    virtual bool isSameLocation(const IURI& uri, const IURI& location) const = 0;

    /// These two raise `CError` when the system declines or the result needs more than 32000 characters.
    virtual String expandEnvironmentStrings(const String& text) const = 0;
    virtual String unexpandEnvironmentStrings(const String& text) const = 0;
};

P<IPathes> createPathes();
const P<IPathes>& getPathes();

/// The operations of the process-wide service.
P<IURI> pathToURI(const String& path);
String uriToPath(const IURI& uri, bool keepOtherSchemes);

/// True for the URIs that have a Windows path: those of the scheme "file" and those without a scheme.
bool isDiskURI(const IURI& uri);

/// True when a path holds a NUL, as one decoded from "%00" does. Windows would cut it there and reach another file.
bool hasEmbeddedNul(const String& path);

} // namespace lumo
