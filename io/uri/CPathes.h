#pragma once

#include "foundation/object/CObject.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {

class CPathes final : public CObject, public virtual IPathes {
public:
    String uriToPath(const IURI& uri, bool keepOtherSchemes) const override;
    P<IURI> pathToURI(const String& path) const override;
    bool exists(const IURI& uri) const override;
    bool checkFileName(const String& name, String& offending) const override;
    bool isSameLocation(const IURI& uri, const IURI& location) const override;
    String expandEnvironmentStrings(const String& text) const override;
    String unexpandEnvironmentStrings(const String& text) const override;
};

} // namespace lumo::win32
