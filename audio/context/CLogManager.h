#pragma once

#include "audio/context/ILogManager.h"
#include "foundation/sync/Mutex.h"

#include <atomic>
#include <tinyxml.h>

namespace vexa::common {

/// Every text in the tree is UTF-8.
class CLogManager final : public CObject, public virtual ILogManager {
public:
    /// The newest entries that the log keeps. A stream logs a few at each rewind, and a host may loop a short sound for
    /// days: an unbounded log would fill its process.
    static constexpr int32_t maxEntries = 256;

    explicit CLogManager(const String& rootName);

    void setLevel(LogLevel level) override { threshold = level; }
    LogLevel getLevel() const override { return threshold; }

    void logNode(LogLevel level, const TiXmlNode& node) override;
    void logText(LogLevel level, const String& text) override;
    void logException(LogLevel level, const CException& exception) override;
    void logXml(LogLevel level, const String& xml) override;

    String getLogText() const override;
    void clear() override;

private:
    bool keeps(LogLevel level) const { return level <= threshold; }
    void addEntry(LogLevel level, const TiXmlElement& content);

    std::atomic<LogLevel> threshold = LogLevel::info;
    TiXmlElement root;
    int32_t entryCount = 0; ///< Those below `root`, which TinyXML does not count.
    const P<IMutex> mutex = createMutex();
};

} // namespace vexa::common
