/*
 * Splits, counts and trims by means of matchers. The public methods only choose a matcher and its
 * case mode; three helpers do the work. Tokenizing keeps its state in the caller's position, which
 * must be passed unchanged from call to call until a null pointer comes back. Trimming turns the
 * matcher round and looks for the outermost characters to keep. Tokens and trimmed texts are
 * substrings of the source, so their bytes are not copied.
 */
#include "foundation/text/CString.h"

#include "foundation/text/Matchers.h"

#include <utility>

namespace lumo {
namespace {

// For "a,b" and a comma, the first call returns "a" and moves the position to 2. The second finds
// no separator, returns "b" and leaves the end marker; the third returns null.
P<IString> cutToken(const CString& string, StringPosition& position, const Matcher& separators,
                    int32_t* match = nullptr)
{
    const Occurrence separator = findFirstOccurrence(string.getView(), separators, position);
    // Reporting before the end check means that `match` is written on the null return too.
    const StringPosition tokenEnd = separator.report(match);
    // The end marker is not the same as a position behind the last character: "a," yields "a",
    // then an empty token from position 2, and only then null.
    if (position.isEndMarker())
        return nullptr;
    // The exchange hands the old position to `substring` as the token's start while storing the
    // place behind the separator for the next call.
    return string.substring(std::exchange(position, separator.end), tokenEnd);
}

int32_t countOccurrences(const TextView& text, const Matcher& matcher)
{
    int32_t count = 0;
    // Each search goes on behind the previous match, so "aa" counts twice in "aaaa", not three
    // times.
    for (Search search{text, matcher}; search.next();)
        ++count;
    return count;
}

enum class Ends { left, right, both };

// With spaces unwanted, "  ab " has its first wanted character at 2 and the end of its last at 4,
// so the slice from 2 to 4 remains. Unwanted characters between wanted ones stay.
P<IString> trimEnds(const CString& string, const Matcher& unwanted, Ends ends)
{
    const TextView text = string.getView();
    const OppositeMatcher wanted{unwanted};
    // An end that is not trimmed takes the text's own boundary and costs no search.
    const StringPosition begin = ends == Ends::right ? StringPosition{} : findFirstOccurrence(text, wanted).begin;
    const StringPosition end = ends == Ends::left ? text.getEnd() : findLastOccurrence(text, wanted).end;
    // No wanted character was found, so nothing remains. Without this test a right trim would pass
    // the end marker on as the slice's end and return the whole string.
    if (begin.isEndMarker() || end.isEndMarker())
        return makeObject<CString>(emptyBytes, 0, 0, false, *text.encoding, StringInitMode::borrow);
    return string.substring(begin, end);
}

} // namespace

P<IString> CString::nextToken(StringPosition& position, TextView separator) const
{
    return cutToken(*this, position, TextMatcher{separator, Case::exact});
}

P<IString> CString::nextToken(StringPosition& position, uint32_t separator) const
{
    return cutToken(*this, position, CharMatcher{separator, Case::exact});
}

P<IString> CString::nextTokenIgnoreCase(StringPosition& position, TextView separator) const
{
    return cutToken(*this, position, TextMatcher{separator, Case::folded});
}

P<IString> CString::nextTokenIgnoreCase(StringPosition& position, uint32_t separator) const
{
    return cutToken(*this, position, CharMatcher{separator, Case::folded});
}

P<IString> CString::nextTokenAny(StringPosition& position, TextListView list, int32_t* match) const
{
    // `match` tells which item ended this token; it is -1 for the last token, which no separator
    // ends.
    return cutToken(*this, position, ListMatcher{list, Case::exact}, match);
}

P<IString> CString::nextTokenAnyIgnoreCase(StringPosition& position, TextListView list, int32_t* match) const
{
    return cutToken(*this, position, ListMatcher{list, Case::folded}, match);
}

P<IString> CString::nextTokenAnyChar(StringPosition& position, CharSet set, int32_t* match) const
{
    return cutToken(*this, position, SetMatcher{set, Case::exact}, match);
}

P<IString> CString::nextTokenAnyCharIgnoreCase(StringPosition& position, CharSet set, int32_t* match) const
{
    return cutToken(*this, position, SetMatcher{set, Case::folded}, match);
}

int32_t CString::count(TextView text) const
{
    // An empty `text` gives 0, although `find` would find it at once.
    return countOccurrences(content, TextMatcher{text, Case::exact, EmptyText::neverOccurs});
}

int32_t CString::countIgnoreCase(TextView text) const
{
    return countOccurrences(content, TextMatcher{text, Case::folded, EmptyText::neverOccurs});
}

int32_t CString::countChar(uint32_t codePoint) const
{
    return countOccurrences(content, CharMatcher{codePoint, Case::exact});
}

int32_t CString::countCharIgnoreCase(uint32_t codePoint) const
{
    return countOccurrences(content, CharMatcher{codePoint, Case::folded});
}

int32_t CString::countAny(TextListView list) const
{
    // Items that begin at one place count once together: the list "a", "ab" occurs once in "ab".
    return countOccurrences(content, ListMatcher{list, Case::exact, EmptyText::neverOccurs});
}

int32_t CString::countAnyIgnoreCase(TextListView list) const
{
    return countOccurrences(content, ListMatcher{list, Case::folded, EmptyText::neverOccurs});
}

int32_t CString::countAnyChar(CharSet set) const
{
    // Neighbouring members count one by one, so the set "-" occurs twice in "a--b".
    return countOccurrences(content, SetMatcher{set, Case::exact});
}

int32_t CString::countAnyCharIgnoreCase(CharSet set) const
{
    return countOccurrences(content, SetMatcher{set, Case::folded});
}

P<IString> CString::trim(uint32_t codePoint) const
{
    // A string made up of `codePoint` alone becomes an empty string in the same encoding, not a
    // null pointer.
    return trimEnds(*this, CharMatcher{codePoint, Case::exact}, Ends::both);
}

P<IString> CString::trim(CharSet set) const
{
    return trimEnds(*this, SetMatcher{set, Case::exact}, Ends::both);
}

P<IString> CString::trimIgnoreCase(uint32_t codePoint) const
{
    return trimEnds(*this, CharMatcher{codePoint, Case::folded}, Ends::both);
}

P<IString> CString::trimIgnoreCase(CharSet set) const
{
    return trimEnds(*this, SetMatcher{set, Case::folded}, Ends::both);
}

P<IString> CString::trimLeft(uint32_t codePoint) const
{
    // Only the start is searched for, so a run of `codePoint` at the right end stays.
    return trimEnds(*this, CharMatcher{codePoint, Case::exact}, Ends::left);
}

P<IString> CString::trimLeft(CharSet set) const
{
    return trimEnds(*this, SetMatcher{set, Case::exact}, Ends::left);
}

P<IString> CString::trimLeftIgnoreCase(uint32_t codePoint) const
{
    return trimEnds(*this, CharMatcher{codePoint, Case::folded}, Ends::left);
}

P<IString> CString::trimLeftIgnoreCase(CharSet set) const
{
    return trimEnds(*this, SetMatcher{set, Case::folded}, Ends::left);
}

P<IString> CString::trimRight(uint32_t codePoint) const
{
    return trimEnds(*this, CharMatcher{codePoint, Case::exact}, Ends::right);
}

P<IString> CString::trimRight(CharSet set) const
{
    return trimEnds(*this, SetMatcher{set, Case::exact}, Ends::right);
}

P<IString> CString::trimRightIgnoreCase(uint32_t codePoint) const
{
    return trimEnds(*this, CharMatcher{codePoint, Case::folded}, Ends::right);
}

P<IString> CString::trimRightIgnoreCase(CharSet set) const
{
    // Folding affects only which characters are dropped; those that stay keep their case.
    return trimEnds(*this, SetMatcher{set, Case::folded}, Ends::right);
}

} // namespace lumo
