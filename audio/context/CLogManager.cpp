/*
 * Builds the log as a TinyXML tree and prints it on demand. A logging call ends in addEntry, which
 * wraps one element in a logentry with its level and time, and appends that under the mutex. Where
 * logNode and logXml find no element to store, they fall back on logText.
 */
#include "audio/context/CLogManager.h"

#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "system/time/ITimeManager.h"

#include <memory>

namespace vexa::common {
namespace {

const char* nameOf(LogLevel level)
{
    switch (level) {
    case LogLevel::error: return "error";
    case LogLevel::warning: return "warning";
    case LogLevel::info: return "info";
    case LogLevel::debug: return "debug";
    }
    return "unknown";
}

String print(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    node.Accept(&printer);
    return makeUTF8String(printer.Str());
}

} // namespace

CLogManager::CLogManager(const String& rootName) : root(UTF8Text{rootName}.c_str()) {}

void CLogManager::logNode(LogLevel level, const TiXmlNode& node)
{
    if (!keeps(level))
        return;

    // A document stands for its root element. One without a root gives null here, as a comment
    // node does, and is logged as printed text.
    if (const TiXmlElement* element = node.ToDocument() ? node.FirstChildElement() : node.ToElement())
        addEntry(level, *element);
    else
        logText(level, print(node).trim(L'\n'));
}

void CLogManager::logText(LogLevel level, const String& text)
{
    if (!keeps(level))
        return;

    TiXmlElement element{"textlog"};
    // The element takes ownership of the new text node and deletes it.
    element.LinkEndChild(new TiXmlText{UTF8Text{text}.c_str()});
    addEntry(level, element);
}

void CLogManager::logException(LogLevel level, const CException& exception)
{
    logText(level,
            formatString(L"Exception: Type='%s' Message='%s'"_s, exception.getTitle(), exception.getDescription()));
}

void CLogManager::logXml(LogLevel level, const String& xml)
{
    if (!keeps(level))
        return;

    TiXmlDocument document;
    document.Parse(UTF8Text{xml}.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (!document.Error() && document.RootElement())
        addEntry(level, *document.RootElement());
    else
        logText(level, xml);
}

String CLogManager::getLogText() const
{
    const MutexLock lock{mutex};
    return root.NoChildren() ? String{nullString} : print(root);
}

void CLogManager::clear()
{
    const MutexLock lock{mutex};
    root.Clear();
    entryCount = 0;
}

void CLogManager::addEntry(LogLevel level, const TiXmlElement& content)
{
    ITimeManager& clock = *getTimeManager();
    auto entry = std::make_unique<TiXmlElement>("logentry");
    entry->SetAttribute("level", nameOf(level));
    entry->SetAttribute("time", UTF8Text{clock.formatDateTime(clock.getTime())}.c_str());
    // This stores a clone, so the content may live on the caller's stack.
    entry->InsertEndChild(content);

    const MutexLock lock{mutex};
    // The entry was built before the lock, so formatting holds up no other thread. A full log
    // swaps its oldest entry for the new one, and the count stays at the limit.
    if (entryCount == maxEntries)
        root.RemoveChild(root.FirstChild());
    else
        ++entryCount;
    root.LinkEndChild(entry.release());
}

} // namespace vexa::common
