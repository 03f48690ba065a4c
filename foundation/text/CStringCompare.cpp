/*
 * Compares, hashes and collates strings. Comparisons and hashes work on decoded code points, so
 * the encodings of the two sides need not agree. One loop walks both texts in step and serves
 * ordering, equality, prefixes and suffixes, which differ only in the start, the count and the
 * treatment of leftover characters. Collation instead converts both sides to wide text and leaves
 * the order to the C runtime.
 */
#include "foundation/text/CString.h"

#include "foundation/object/Cast.h"
#include "foundation/text/Matchers.h"
#include "foundation/text/StringConversion.h"

#include <cwchar>

namespace lumo {
namespace {

/// What to make of the text's remaining characters once the other text is used up.
enum class Rest { counts, ignored };

int32_t compareTexts(const TextView& text, StringPlace from, const TextView& other, int32_t count, Case mode,
                     Rest rest = Rest::counts)
{
    CharCursor ours{text, from};
    CharCursor theirs{other};
    // A count of -1 is never reached by counting up from 0, so the loop then runs until a text
    // ends or differs.
    for (int32_t compared = 0; compared != count; ++compared) {
        // The other text steps first, so that its end decides: "abc" against "ab" gives 1, or 0
        // when the rest is ignored. "ab" against "abc" gives -1 below.
        if (!theirs.step())
            return rest == Rest::counts && ours.step() ? 1 : 0;
        if (!ours.step())
            return -1;
        if (ours.getCodePoint() == theirs.getCodePoint())
            continue;
        const uint32_t left = fold(ours.getCodePoint(), mode);
        const uint32_t right = fold(theirs.getCodePoint(), mode);
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

bool areEqual(const TextView& text, StringPlace from, const TextView& other, int32_t count, Case mode)
{
    const StringPosition start = text.locate(from);
    // A shortfall is settled without decoding. A surplus is left to `compareTexts`, which returns
    // 1 for it.
    if (count == -1 && text.charCount - start.charIndex < other.charCount)
        return false;
    return compareTexts(text, start, other, count, mode) == 0;
}

bool hasSuffix(const TextView& text, const TextView& suffix, Case mode)
{
    const int32_t length = suffix.getLength();
    // The length test must come first: a text one character shorter than the suffix would
    // otherwise start at -1, which means the end. For ".txt" in "report.txt" the start is 10 - 4 =
    // 6.
    return length <= text.charCount && compareTexts(text, text.charCount - length, suffix, length, mode) == 0;
}

} // namespace

int32_t CString::compareTo(const IBase* other) const
{
    if (const IString* string = dynamicCast<IString>(other))
        return compare(string, 0, -1);
    // Objects that are not strings are ordered by type, which is consistent only within one run of
    // the program. A null `other` sorts before any string.
    return other && typeid(*this).before(typeid(*other)) ? -1 : 1;
}

int32_t CString::hashCode() const
{
    uint32_t hash = 0;
    // The mask clears the sign bit at each step. For "ab", 97 comes first, then 24 ^ 98 ^ 776 =
    // 882. Case is not folded, so strings equal under `equalsIgnoreCase` can hash differently.
    for (CharCursor cursor{content}; cursor.step();)
        hash = ((hash >> 2) ^ cursor.getCodePoint() ^ (hash << 3)) & 0x7FFFFFFF;
    return static_cast<int32_t>(hash);
}

int32_t CString::compare(TextView other, StringPlace from, int32_t count) const
{
    return compareTexts(content, from, other, count, Case::exact);
}

int32_t CString::compareIgnoreCase(TextView other, StringPlace from, int32_t count) const
{
    return compareTexts(content, from, other, count, Case::folded);
}

bool CString::equals(TextView other, StringPlace from, int32_t count) const
{
    return areEqual(content, from, other, count, Case::exact);
}

bool CString::equalsIgnoreCase(TextView other, StringPlace from, int32_t count) const
{
    return areEqual(content, from, other, count, Case::folded);
}

bool CString::startsWith(TextView prefix, StringPlace from) const
{
    // An empty prefix matches, since the loop finds it used up at once.
    return compareTexts(content, from, prefix, -1, Case::exact, Rest::ignored) == 0;
}

bool CString::startsWithIgnoreCase(TextView prefix, StringPlace from) const
{
    return compareTexts(content, from, prefix, -1, Case::folded, Rest::ignored) == 0;
}

bool CString::endsWith(TextView suffix) const
{
    return hasSuffix(content, suffix, Case::exact);
}

bool CString::endsWithIgnoreCase(TextView suffix) const
{
    return hasSuffix(content, suffix, Case::folded);
}

int32_t CString::collate(const wchar_t* other) const
{
    return collate(*String(other));
}

int32_t CString::collate(const char* other) const
{
    return collate(*String(other));
}

int32_t CString::collate(const IString& other) const
{
    // `wcscoll` stops at the first null character, so whatever follows an embedded one does not
    // affect the order.
    return std::wcscoll(WideText(this).c_str(), WideText(&other).c_str());
}

int32_t CString::collateIgnoreCase(const wchar_t* other) const
{
    return collateIgnoreCase(*String(other));
}

int32_t CString::collateIgnoreCase(const char* other) const
{
    return collateIgnoreCase(*String(other));
}

int32_t CString::collateIgnoreCase(const IString& other) const
{
    // Widening comes before lowering, because `toLower` on a code-page string keeps characters
    // whose lower case the code page cannot write.
    return toWCharString(this)->toLower()->collate(*toWCharString(&other)->toLower());
}

} // namespace lumo
