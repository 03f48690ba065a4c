/*
 * Derives changed strings from an immutable one. Replacing by search goes through one helper and
 * case mapping through another; both first look whether anything changes and share the string
 * itself if nothing does. Appending and prepending are positional replacements of zero characters.
 * Inserted text is measured against the string's encoding before anything is built, and if it does
 * not fit, the work starts over on a UTF-8 copy. The result is written front to back, kept ranges
 * of the old text alternating with the new text.
 */
#include "foundation/text/CString.h"

#include "foundation/text/Matchers.h"
#include "foundation/text/TextBuffer.h"

namespace lumo {
namespace {

// The view points at the caller's variable, so it must not outlive it. The callers here pass their
// own parameter, which lives until the replacement returns.
TextView viewOf(const uint32_t& codePoint)
{
    return StringLiteral{&codePoint, 1};
}

/// Whether the string must become UTF-8 to take the text. What even UTF-8 cannot hold is dropped.
bool needsUTF8(const CString& string, const MeasuredText& insertion)
{
    return !insertion.complete && !string.isEncoding(utf8EncodingId);
}

P<IString> replaceOccurrences(const CString& string, const Matcher& matcher, const TextView& with)
{
    const TextView text = string.getView();
    // Searching comes before measuring, so a string without a match stays as it is even if `with`
    // would not fit its encoding.
    const Occurrence first = findFirstOccurrence(text, matcher);
    if (!first)
        return share(string);

    const MeasuredText insertion{with, *text.encoding};
    // Recurses once at most, since a UTF-8 string never needs the change. The search is repeated
    // because `first` holds byte offsets into the old encoding.
    if (needsUTF8(string, insertion))
        return replaceOccurrences(*newUTF8CString(string), matcher, with);

    return makeObject<CString>(TextBuffer::build(*text.encoding, [&](TextBuffer& result) {
        StringPosition copied;
        // Going on behind the first match keeps matches from overlapping: replacing "aa" by "b" in
        // "aaa" matches 0 to 2, then copies the tail, giving "ba".
        Search search{text, matcher, first.end};
        for (Occurrence found = first; found; found = search.next()) {
            result.putRange(text, copied, found.begin);
            result.putText(insertion);
            copied = found.end;
        }
        result.putRange(text, copied, text.getEnd());
    }));
}

P<IString> mapCase(const CString& string, uint32_t (*map)(uint32_t))
{
    const TextView text = string.getView();
    const bool inCodePage = string.isEncoding(cpEncodingId);

    // A code-page character keeps its byte when its other case cannot be written.
    const auto keepsByte = [&](uint32_t codePoint) { return inCodePage && !survivesCodePage(map(codePoint)); };

    bool changes = false;
    // Must apply the same `keepsByte` rule as the build below, or a string whose only changes
    // cannot be written would be copied for nothing.
    for (CharCursor cursor{text}; !changes && cursor.step();)
        changes = map(cursor.getCodePoint()) != cursor.getCodePoint() && !keepsByte(cursor.getCodePoint());
    if (!changes)
        return share(string);

    return makeObject<CString>(TextBuffer::build(*text.encoding, [&](TextBuffer& result) {
        for (CharCursor cursor{text}; cursor.step();) {
            if (keepsByte(cursor.getCodePoint()))
                result.putBytes(text.data + cursor.getPosition().byteOffset, 1, 1);
            else
                result.putChar(map(cursor.getCodePoint()));
        }
    }));
}

} // namespace

P<IString> CString::append(TextView text) const
{
    return replace(endMarker, 0, text);
}

P<IString> CString::prepend(TextView text) const
{
    return replace({0, 0}, 0, text);
}

P<IString> CString::replace(StringPlace at, int32_t count, TextView with) const
{
    const MeasuredText insertion{with, *content.encoding};
    // Only the character index is passed on, because byte offsets differ between encodings: index
    // 3 of plain ASCII text is byte 6 in UTF-16 but byte 3 in UTF-8.
    if (needsUTF8(*this, insertion))
        return newUTF8CString(*this)->replace(at.position.charIndex, count, with);

    const StringPosition begin = content.locate(at);
    const StringPosition end = content.skip(begin, count);
    return makeObject<CString>(TextBuffer::build(*content.encoding, [&](TextBuffer& result) {
        result.putRange(content, {}, begin);
        result.putText(insertion);
        result.putRange(content, end, content.getEnd());
    }));
}

P<IString> CString::replaceAll(TextView what, TextView with) const
{
    // An empty `what` matches nowhere here, so the string itself comes back.
    return replaceOccurrences(*this, TextMatcher{what, Case::exact, EmptyText::neverOccurs}, with);
}

P<IString> CString::replaceAll(uint32_t what, uint32_t with) const
{
    return replaceOccurrences(*this, CharMatcher{what, Case::exact}, viewOf(with));
}

P<IString> CString::replaceAllIgnoreCase(TextView what, TextView with) const
{
    return replaceOccurrences(*this, TextMatcher{what, Case::folded, EmptyText::neverOccurs}, with);
}

P<IString> CString::replaceAllIgnoreCase(uint32_t what, uint32_t with) const
{
    return replaceOccurrences(*this, CharMatcher{what, Case::folded}, viewOf(with));
}

P<IString> CString::replaceAny(TextListView list, TextView with) const
{
    // The earlier list item wins at one place: with the list "a", "ab" and the replacement "x",
    // "ab" becomes "xb".
    return replaceOccurrences(*this, ListMatcher{list, Case::exact, EmptyText::neverOccurs}, with);
}

P<IString> CString::replaceAnyIgnoreCase(TextListView list, TextView with) const
{
    return replaceOccurrences(*this, ListMatcher{list, Case::folded, EmptyText::neverOccurs}, with);
}

P<IString> CString::replaceAnyChar(CharSet set, TextView with) const
{
    return replaceOccurrences(*this, SetMatcher{set, Case::exact}, with);
}

P<IString> CString::replaceAnyChar(CharSet set, uint32_t with) const
{
    return replaceOccurrences(*this, SetMatcher{set, Case::exact}, viewOf(with));
}

P<IString> CString::replaceAnyCharIgnoreCase(CharSet set, TextView with) const
{
    return replaceOccurrences(*this, SetMatcher{set, Case::folded}, with);
}

P<IString> CString::replaceAnyCharIgnoreCase(CharSet set, uint32_t with) const
{
    return replaceOccurrences(*this, SetMatcher{set, Case::folded}, viewOf(with));
}

P<IString> CString::toLower() const
{
    // The map gives one code point for one, so no character can expand into several.
    return mapCase(*this, UnicodeTable::toLower);
}

P<IString> CString::toUpper() const
{
    return mapCase(*this, UnicodeTable::toUpper);
}

} // namespace lumo
