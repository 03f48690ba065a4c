#include "io/stores/XmlText.h"

#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/io/IURI.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/Digits.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/NestingLimit.h"
#include "io/streams/CMemoryIOStream.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace lumo {
namespace {

constexpr const char* byteOrderMark = "\xEF\xBB\xBF";
constexpr const char* leadMark = "__L__";
constexpr const char* blankMark = "__32__";
constexpr TiXmlEncoding utf8 = TIXML_ENCODING_UTF8;

/// How a node at the top level may end. TinyXML reads a declaration, a DOCTYPE or an instruction up to the first ">"
/// there is, a comment up to the first "-->", and one that lacks its own end runs on into what follows it, or to the
/// end of the text. So a node that holds the start of another has swallowed it, but for an instruction closed by its
/// own end and a comment that holds tags put out of use.
struct NodeEnd {
    std::string_view opening;
    std::string_view terminator;
    std::string_view neverWithin;
};

constexpr NodeEnd nodeEnds[] = {
    {"<", ">", "<"},
    {"<?", "?>", ""},
    {"<!--", "-->", "<!--"},
    {"<![CDATA[", "]]>", ""},
};

bool endsAs(const NodeEnd& form, std::string_view text)
{
    if (!text.starts_with(form.opening) || text.size() < form.opening.size() + form.terminator.size() ||
        !text.ends_with(form.terminator))
        return false;
    const std::string_view within =
        text.substr(form.opening.size(), text.size() - form.opening.size() - form.terminator.size());
    return form.neverWithin.empty() || within.find(form.neverWithin) == within.npos;
}

/// Whether the node that TinyXML read at the top level from `begin` to `end` ended with its own end. Null for `end` is
/// where TinyXML stopped in it, as it does without an error in a declaration whose pseudo-attribute it cannot read.
bool endsOnItsOwn(const char* begin, const char* end)
{
    return end && std::ranges::any_of(nodeEnds, [text = std::string_view{begin, end}](const NodeEnd& form) {
               return endsAs(form, text);
           });
}

/// Surveys a text before TinyXML recurses into it. All that is not an element is stepped over by TinyXML's own code,
/// so no comment or quotation can hide a tag from one of the two and show it to the other, and the nodes at the top
/// level are the ones that TinyXML's document reads.
class ShapeProbe : TiXmlDocument {
public:
    /// The first start tag that lies too deep, or null. A fault in the text is left for the parse to report.
    const char* findTooLarge(const char* at)
    {
        while (skipSpace(at)) {
            if (*at != '<') {
                at = depth > 0 ? TiXmlText{""}.Parse(at, nullptr, utf8) : nullptr;
            } else if (depth > 0 && at[1] == '/') {
                --depth;
                at = passTagEnd(at);
            } else if (const std::unique_ptr<TiXmlNode> node{Identify(at, utf8)}; !node->ToElement()) {
                const char* const end = node->Parse(at, nullptr, utf8);
                if (depth == 0 && !unfinished && !endsOnItsOwn(at, end))
                    unfinished = at;
                at = end;
            } else if (depth < maxNestingDepth) {
                at = passStartTag(at);
            } else {
                return at;
            }
        }
        return nullptr;
    }

    /// After `findTooLarge`: the first node at the top level that did not end with its own end, or null. The parse
    /// reads on after it without an error, and takes what it swallowed for a part of it: the root, or the root's start
    /// tag.
    const char* getUnfinished() const { return unfinished; }

private:
    /// False when nothing follows.
    static bool skipSpace(const char*& at)
    {
        at = SkipWhiteSpace(at, utf8);
        return at && *at;
    }

    static const char* passTagEnd(const char* at)
    {
        const char* const end = std::strchr(at, '>');
        return end ? end + 1 : nullptr;
    }

    const char* passStartTag(const char* at)
    {
        std::string name;
        at = ReadName(SkipWhiteSpace(at + 1, utf8), &name, utf8);
        while (skipSpace(at)) {
            if (*at == '>')
                ++depth;
            if (*at == '>' || *at == '/')
                return passTagEnd(at);
            at = TiXmlAttribute{}.Parse(at, nullptr, utf8);
        }
        return nullptr;
    }

    int32_t depth = 0;
    const char* unfinished = nullptr;
};

/// Lines count from 1; 0 stands for no position.
[[noreturn]] void throwParseError(const P<IURI>& uri, int32_t line)
{
    throw CParseError(
        localize("lumo.gui.CGUIBuilder.XMLParseError"_s, L"XML Parse Error in file '%FILE%', line %LINE%."_s)
            .replaceAll(L"%LINE%", line > 0 ? intToString(line) : L"?"_s)
            .replaceAll(L"%FILE%", uri ? uri->getFileName() : L"?"_s));
}

/// Where the text ends but for a tail that holds nothing, which TinyXML leaves unread: NUL bytes, as a crash that
/// zero-fills a file leaves them, and Ctrl-Z, an old editor's end-of-file mark, with blanks among them.
size_t endOfContent(std::string_view text)
{
    constexpr std::string_view nothing{"\0\x1A \t\r\n", 6};
    const size_t last = text.find_last_not_of(nothing);
    return last == text.npos ? 0 : last + 1;
}

int32_t lineOf(const std::string& text, const char* at)
{
    return 1 + static_cast<int32_t>(std::count(text.c_str(), at, '\n'));
}

bool isNameStart(char byte)
{
    const bool isLetter = digitValueIn(36, byte) && !digitValueIn(10, byte);
    return isLetter || byte == '_' || static_cast<uint8_t>(byte) >= 0x80;
}

bool isNamePart(char byte)
{
    return isNameStart(byte) || digitValueIn(10, byte) || byte == '-' || byte == '.' || byte == ':';
}

} // namespace

std::string toXmlText(const String& text)
{
    // A string that already is UTF-8 would be handed on unchecked, hence the detour.
    return std::string{UTF8Text(toWCharString(text)).view()};
}

std::optional<std::string> toExactXmlText(const String& text)
{
    // Compared unit by unit: comparing two strings would convert them alike, and drop the same characters.
    std::string converted = toXmlText(text);
    const bool isWhole = WideText(makeUTF8String(converted)).view() == WideText(text).view();
    return isWhole ? std::optional{std::move(converted)} : std::nullopt;
}

std::string encodeValueName(const String& name)
{
    const uint32_t first = name->getCharAtChecked(0);
    const String marked = first == '-' || digitValueIn(10, first) ? name.prepend(leadMark) : name;
    // Cut down to what UTF-8 holds, the name could meet another one, and a removal take that one's values.
    return toExactXmlText(marked.replaceAll(" ", blankMark)).value_or(std::string{});
}

String decodeValueName(const std::string& encoded)
{
    return makeUTF8String(encoded).replaceAll(leadMark, "").replaceAll(blankMark, " ");
}

bool isXmlName(std::string_view name)
{
    // The parser takes U+FEFF, U+FFFE and U+FFFF before a name for white space.
    for (const char* skipped : {byteOrderMark, "\xEF\xBF\xBE", "\xEF\xBF\xBF"}) {
        if (name.starts_with(skipped))
            return false;
    }
    return !name.empty() && isNameStart(name.front()) && std::ranges::all_of(name, isNamePart);
}

std::unique_ptr<TiXmlDocument> parseDocument(IInStream& source)
{
    const P<IURI> uri = source.getURI();
    const P<IMemoryBlock> bytes = readToEnd(source);
    source.close();
    // TinyXML steps over as many bytes as a lead byte promises, past a closing quote or the end of the buffer.
    const std::string text = toXmlText(makeUTF8String(bytes->getConstData(), bytes->getSize()));

    // The switch is a global that other threads read; it is on by default, and then not written to.
    if (!TiXmlBase::IsWhiteSpaceCondensed())
        TiXmlBase::SetCondenseWhiteSpace(true);

    ShapeProbe probe;
    if (const char* const tooLarge = probe.findTooLarge(text.c_str()))
        throwParseError(uri, lineOf(text, tooLarge));

    // Left to guess, TinyXML would cut the character references of a file without a mark down to one byte.
    auto document = std::make_unique<TiXmlDocument>();
    const char* const stop = document->Parse(text.c_str(), nullptr, utf8);
    if (document->Error())
        throwParseError(uri, document->ErrorRow());
    // What TinyXML leaves unread would be lost at the next save, or the whole store with it. It reads up to the first
    // NUL, as in a file in UTF-16, whose lines are none of its own. It answers null there, and also where it stopped
    // in a node, so the nodes at the top level tell whether it read them whole. And it stops at text that no node
    // begins with, before the root as after it, and gives where.
    const size_t contentEnd = endOfContent(text);
    if (text.find('\0') < contentEnd)
        throwParseError(uri, 0);
    if (const char* const unfinished = probe.getUnfinished())
        throwParseError(uri, lineOf(text, unfinished));
    if (stop && stop < text.c_str() + contentEnd)
        throwParseError(uri, lineOf(text, stop));
    return document;
}

std::string printDocument(const TiXmlElement& root)
{
    TiXmlPrinter printer;
    printer.SetIndent("\t");
    printer.SetLineBreak("\n");
    root.Accept(&printer);
    return byteOrderMark + toXmlText(makeUTF8String(printer.Str()));
}

} // namespace lumo
