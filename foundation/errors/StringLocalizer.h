#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"
#include "foundation/text/String.h"

namespace lumo {

/// Maps keys such as "lumo.CFileNotFoundError.Desc", compared with case, to translated texts.
class IStringLocalizer : public virtual IBase {
public:
    /// Removes the texts and keeps the fallback.
    virtual void clear() = 0;

    /// The localizer to ask for keys that have no text here, or null. The chain must not lead back to this one.
    virtual void setFallback(IStringLocalizer* fallback) = 0;

    /// A null text leaves the key without a text; an empty one is a text.
    virtual void setText(const String& key, const String& text) = 0;

    virtual String localize(const String& key, const String& defaultText) const = 0;
};

P<IStringLocalizer> createStringLocalizer();
const P<IStringLocalizer>& getStringLocalizer();

/// The process-wide localizer's text for the key. While the library unloads it is always the default.
String localize(const String& key, const String& defaultText);

} // namespace lumo
