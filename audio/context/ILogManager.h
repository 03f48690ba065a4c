#pragma once

#include "audio/Vexa.h"
#include "foundation/errors/CException.h"

class TiXmlNode;

namespace vexa::common {

/// Any other number is a level too, and is called "unknown".
enum class LogLevel : int32_t { error = 0, warning = 1, info = 2, debug = 3 };

/// A log kept in memory as XML, until it is cleared. It keeps only its newest entries, and drops the oldest to make
/// room. Any thread may write to it.
class ILogManager : public virtual IBase {
public:
    /// Entries above this level are dropped. It starts at `info`.
    virtual void setLevel(LogLevel level) = 0;
    virtual LogLevel getLevel() const = 0;

    /// Logs a copy of an element, or of a document's root. Any other node is logged as the text it prints as.
    virtual void logNode(LogLevel level, const TiXmlNode& node) = 0;

    virtual void logText(LogLevel level, const String& text) = 0;
    virtual void logException(LogLevel level, const CException& exception) = 0;

    /// Logs the text's root element, or the text itself if it does not parse.
    virtual void logXml(LogLevel level, const String& xml) = 0;

    /// The null string when the log is empty.
    virtual String getLogText() const = 0;

    virtual void clear() = 0;
};

} // namespace vexa::common
