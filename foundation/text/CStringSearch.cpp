/*
 * Finds the first or last place where a text, a character, a list item or a set member occurs.
 * Each method wraps its argument in a matcher that carries the case mode, and a shared search
 * routine walks the string's content with it, forwards from `from` or backwards from `limit`. The
 * matcher decides what counts as a match and the routine decides where to look, so a new kind of
 * search needs only a new matcher.
 */
#include "foundation/text/CString.h"

#include "foundation/text/Matchers.h"

namespace lumo {

StringPosition CString::find(TextView text, StringPlace from) const
{
    // Leaves the matcher's treatment of empty text at its default, so an empty `text` is found at
    // once, unlike in `count` and `replaceAll`.
    return findFirstOccurrence(content, TextMatcher{text, Case::exact}, from).begin;
}

StringPosition CString::findIgnoreCase(TextView text, StringPlace from) const
{
    return findFirstOccurrence(content, TextMatcher{text, Case::folded}, from).begin;
}

StringPosition CString::findChar(uint32_t codePoint, StringPlace from) const
{
    return findFirstOccurrence(content, CharMatcher{codePoint, Case::exact}, from).begin;
}

StringPosition CString::findCharIgnoreCase(uint32_t codePoint, StringPlace from) const
{
    return findFirstOccurrence(content, CharMatcher{codePoint, Case::folded}, from).begin;
}

StringPosition CString::findAny(TextListView list, StringPlace from, int32_t* match) const
{
    // `report` returns the start of the match and passes the item's index out through `match`,
    // which may be null.
    return findFirstOccurrence(content, ListMatcher{list, Case::exact}, from).report(match);
}

StringPosition CString::findAnyIgnoreCase(TextListView list, StringPlace from, int32_t* match) const
{
    return findFirstOccurrence(content, ListMatcher{list, Case::folded}, from).report(match);
}

StringPosition CString::findAnyChar(CharSet set, StringPlace from, int32_t* match) const
{
    // The index counts within the set, not the string: searching "ay" for the set "xyz" returns
    // position 1 and sets `match` to 1, the place of "y" in the set.
    return findFirstOccurrence(content, SetMatcher{set, Case::exact}, from).report(match);
}

StringPosition CString::findAnyCharIgnoreCase(CharSet set, StringPlace from, int32_t* match) const
{
    return findFirstOccurrence(content, SetMatcher{set, Case::folded}, from).report(match);
}

StringPosition CString::findLast(TextView text, StringPlace limit) const
{
    // The limit bounds where a match begins, not where it ends: "ab" in "abab" is found at 2 with
    // limit 2, though it ends at 4, and at 0 with limit 1.
    return findLastOccurrence(content, TextMatcher{text, Case::exact}, limit).begin;
}

StringPosition CString::findLastIgnoreCase(TextView text, StringPlace limit) const
{
    return findLastOccurrence(content, TextMatcher{text, Case::folded}, limit).begin;
}

StringPosition CString::findLastChar(uint32_t codePoint, StringPlace limit) const
{
    return findLastOccurrence(content, CharMatcher{codePoint, Case::exact}, limit).begin;
}

StringPosition CString::findLastCharIgnoreCase(uint32_t codePoint, StringPlace limit) const
{
    return findLastOccurrence(content, CharMatcher{codePoint, Case::folded}, limit).begin;
}

StringPosition CString::findLastAny(TextListView list, StringPlace limit, int32_t* match) const
{
    return findLastOccurrence(content, ListMatcher{list, Case::exact}, limit).report(match);
}

StringPosition CString::findLastAnyIgnoreCase(TextListView list, StringPlace limit, int32_t* match) const
{
    // The limit chooses the place first; list order matters only between items that begin there.
    return findLastOccurrence(content, ListMatcher{list, Case::folded}, limit).report(match);
}

StringPosition CString::findLastAnyChar(CharSet set, StringPlace limit, int32_t* match) const
{
    return findLastOccurrence(content, SetMatcher{set, Case::exact}, limit).report(match);
}

StringPosition CString::findLastAnyCharIgnoreCase(CharSet set, StringPlace limit, int32_t* match) const
{
    return findLastOccurrence(content, SetMatcher{set, Case::folded}, limit).report(match);
}

bool CString::findCharSpan(uint32_t codePoint, StringPosition from, bool caseSensitive, StringPosition& found,
                           StringPosition& after) const
{
    const Occurrence span =
        findFirstOccurrence(content, CharMatcher{codePoint, caseSensitive ? Case::exact : Case::folded}, from);
    // On failure `found` and `after` keep their old values, so the caller must test the result
    // before using them.
    if (!span)
        return false;
    found = span.begin;
    // The end comes from the match itself, as the character's width in bytes depends on the
    // encoding. Passing it back as `from` continues behind this match.
    after = span.end;
    return true;
}

} // namespace lumo
