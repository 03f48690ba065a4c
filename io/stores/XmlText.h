#pragma once

#include "foundation/io/StreamInterfaces.h"
#include "foundation/text/String.h"

#include <memory>
#include <optional>
#include <string>

class TiXmlDocument;
class TiXmlElement;

// Between our texts and TinyXML, which trusts its input to be valid UTF-8 and of modest size.

namespace lumo {

/// The text as valid UTF-8: bytes that do not decode are dropped.
std::string toXmlText(const String& text);
/// Null when UTF-8 cannot hold the whole text, as it cannot a surrogate without its partner.
std::optional<std::string> toExactXmlText(const String& text);

/// The name with its blanks, and a leading digit or "-", disguised. Other characters are left as they are. A name that
/// UTF-8 cannot hold becomes the empty name, which finds nothing and which `isXmlName` refuses.
std::string encodeValueName(const String& name);
String decodeValueName(const std::string& encoded);

/// Whether the parser would read this back as one name, unchanged.
bool isXmlName(std::string_view name);

/// Reads the stream as UTF-8 and closes it. Raises `CParseError`, also for nesting beyond `maxNestingDepth`.
std::unique_ptr<TiXmlDocument> parseDocument(IInStream& source);

/// The bytes of a file: the byte-order mark and the element, indented with tabs.
std::string printDocument(const TiXmlElement& root);

} // namespace lumo
