#pragma once

#include "foundation/object/IComparable.h"
#include "foundation/object/P.h"
#include "foundation/text/StringPosition.h"
#include "foundation/text/TextView.h"
#include "foundation/text/encodings/ICharEncoding.h"

#include <cstdint>

namespace lumo {

/// An immutable text in one of five encodings. Every operation works on code points, so strings of different encodings
/// compare, search and combine by their characters; bytes that do not decode are passed over.
///
/// Each operation takes every kind of argument through one of these types:
/// - `TextView`: wide text (UTF-16), narrow text (Latin-1), a `String` or another `IString`;
/// - `CharSet`: a wide, narrow or UTF-32 `StringLiteral`, or any other text;
/// - `TextListView`: a `TextList` of wide texts, narrow texts or strings;
/// - `StringPlace`: a `StringPosition` or a character index.
///
/// A count of -1 means "all". `match`, when given, receives the index of the list item or set member that was found,
/// or -1. The IgnoreCase forms compare the lowercase forms of both sides.
class IString : public IComparable {
public:
    // Positions and characters

    /// Index -1 gives the end marker; an index past the end gives a byte offset of -1.
    virtual StringPosition getPosition(int32_t index) const = 0;
    /// Moving past the end gives a byte offset of -1. Moving back walks from the start of the string.
    virtual StringPosition movePosition(StringPosition position, int32_t delta) const = 0;
    /// Whether `prevChar` works: false for the code page alone.
    virtual bool isReversible() const = 0;
    /// The character at the position, which moves past it; 0 at the end.
    virtual uint32_t nextChar(StringPosition& position) const = 0;
    /// The character before the position, which moves onto it; 0 at the start. Throws `CMethodNotImplementedError`
    /// when the string is not reversible.
    virtual uint32_t prevChar(StringPosition& position) const = 0;
    /// 0 at the end.
    virtual uint32_t getCharAt(StringPlace at) const = 0;
    /// 0 for every index outside the string.
    virtual uint32_t getCharAtChecked(StringPlace at) const = 0;

    // Comparison: of this string from `from` on with the other from its start, over at most `count` characters

    /// Never negative, and the same in every encoding.
    virtual int32_t hashCode() const = 0;
    /// -1, 0 or 1, in code point order.
    virtual int32_t compare(TextView other, StringPlace from = 0, int32_t count = -1) const = 0;
    virtual int32_t compareIgnoreCase(TextView other, StringPlace from = 0, int32_t count = -1) const = 0;

    // Collation: negative, 0 or positive in the order of the C runtime's locale. Narrow text is code-page text here.

    virtual int32_t collate(const wchar_t* other) const = 0;
    virtual int32_t collate(const char* other) const = 0;
    virtual int32_t collate(const IString& other) const = 0;
    virtual int32_t collateIgnoreCase(const wchar_t* other) const = 0;
    virtual int32_t collateIgnoreCase(const char* other) const = 0;
    virtual int32_t collateIgnoreCase(const IString& other) const = 0;

    // Equality and affixes, read as `compare` reads its texts

    virtual bool equals(TextView other, StringPlace from = 0, int32_t count = -1) const = 0;
    virtual bool equalsIgnoreCase(TextView other, StringPlace from = 0, int32_t count = -1) const = 0;
    virtual bool startsWith(TextView prefix, StringPlace from = 0) const = 0;
    virtual bool startsWithIgnoreCase(TextView prefix, StringPlace from = 0) const = 0;
    virtual bool endsWith(TextView suffix) const = 0;
    virtual bool endsWithIgnoreCase(TextView suffix) const = 0;

    // The first occurrence at or after `from`, or the end marker. An empty text is found at once; of several list
    // items that begin at one place, the earliest in the list wins.

    virtual StringPosition findChar(uint32_t codePoint, StringPlace from = 0) const = 0;
    virtual StringPosition find(TextView text, StringPlace from = 0) const = 0;
    virtual StringPosition findCharIgnoreCase(uint32_t codePoint, StringPlace from = 0) const = 0;
    virtual StringPosition findIgnoreCase(TextView text, StringPlace from = 0) const = 0;
    virtual StringPosition findAny(TextListView list, StringPlace from = 0, int32_t* match = nullptr) const = 0;
    virtual StringPosition findAnyChar(CharSet set, StringPlace from = 0, int32_t* match = nullptr) const = 0;
    virtual StringPosition findAnyIgnoreCase(TextListView list, StringPlace from = 0,
                                             int32_t* match = nullptr) const = 0;
    virtual StringPosition findAnyCharIgnoreCase(CharSet set, StringPlace from = 0, int32_t* match = nullptr) const = 0;

    // The last occurrence that begins at or before `limit`, or the end marker

    virtual StringPosition findLast(TextView text, StringPlace limit = -1) const = 0;
    virtual StringPosition findLastChar(uint32_t codePoint, StringPlace limit = -1) const = 0;
    virtual StringPosition findLastIgnoreCase(TextView text, StringPlace limit = -1) const = 0;
    virtual StringPosition findLastCharIgnoreCase(uint32_t codePoint, StringPlace limit = -1) const = 0;
    virtual StringPosition findLastAny(TextListView list, StringPlace limit = -1, int32_t* match = nullptr) const = 0;
    virtual StringPosition findLastAnyChar(CharSet set, StringPlace limit = -1, int32_t* match = nullptr) const = 0;
    virtual StringPosition findLastAnyIgnoreCase(TextListView list, StringPlace limit = -1,
                                                 int32_t* match = nullptr) const = 0;
    virtual StringPosition findLastAnyCharIgnoreCase(CharSet set, StringPlace limit = -1,
                                                     int32_t* match = nullptr) const = 0;

    /// The characters from `from` up to `to`, as a slice: it shares this string's bytes and is not terminated.
    virtual P<IString> substring(StringPlace from, StringPlace to = -1) const = 0;

    // A new terminated string in this string's encoding, or in UTF-8 when that cannot hold the new text (Latin-1
    // writes "?" instead). A result of 2 GB or more throws `std::bad_alloc`.

    virtual P<IString> append(TextView text) const = 0;
    virtual P<IString> prepend(TextView text) const = 0;
    /// Replaces `count` characters; 0 inserts.
    virtual P<IString> replace(StringPlace at, int32_t count, TextView with) const = 0;

    // The slice from the position up to the next separator, past which the position moves. Tokens may be empty. The
    // last one leaves the end marker in the position; from then on the result is a null pointer.

    virtual P<IString> nextToken(StringPosition& position, TextView separator) const = 0;
    virtual P<IString> nextToken(StringPosition& position, uint32_t separator) const = 0;
    virtual P<IString> nextTokenIgnoreCase(StringPosition& position, TextView separator) const = 0;
    virtual P<IString> nextTokenIgnoreCase(StringPosition& position, uint32_t separator) const = 0;
    virtual P<IString> nextTokenAny(StringPosition& position, TextListView list, int32_t* match = nullptr) const = 0;
    virtual P<IString> nextTokenAnyChar(StringPosition& position, CharSet set, int32_t* match = nullptr) const = 0;
    virtual P<IString> nextTokenAnyIgnoreCase(StringPosition& position, TextListView list,
                                              int32_t* match = nullptr) const = 0;
    virtual P<IString> nextTokenAnyCharIgnoreCase(StringPosition& position, CharSet set,
                                                  int32_t* match = nullptr) const = 0;

    // The number of occurrences, which do not overlap. An empty text or list item never counts.

    virtual int32_t count(TextView text) const = 0;
    virtual int32_t countChar(uint32_t codePoint) const = 0;
    virtual int32_t countIgnoreCase(TextView text) const = 0;
    virtual int32_t countCharIgnoreCase(uint32_t codePoint) const = 0;
    virtual int32_t countAny(TextListView list) const = 0;
    virtual int32_t countAnyChar(CharSet set) const = 0;
    virtual int32_t countAnyIgnoreCase(TextListView list) const = 0;
    virtual int32_t countAnyCharIgnoreCase(CharSet set) const = 0;

    // A slice without the runs of a character, or of a set's members, at one or both ends

    virtual P<IString> trim(uint32_t codePoint) const = 0;
    virtual P<IString> trimIgnoreCase(uint32_t codePoint) const = 0;
    virtual P<IString> trimLeft(uint32_t codePoint) const = 0;
    virtual P<IString> trimLeftIgnoreCase(uint32_t codePoint) const = 0;
    virtual P<IString> trimRight(uint32_t codePoint) const = 0;
    virtual P<IString> trimRightIgnoreCase(uint32_t codePoint) const = 0;
    virtual P<IString> trim(CharSet set) const = 0;
    virtual P<IString> trimIgnoreCase(CharSet set) const = 0;
    virtual P<IString> trimLeft(CharSet set) const = 0;
    virtual P<IString> trimLeftIgnoreCase(CharSet set) const = 0;
    virtual P<IString> trimRight(CharSet set) const = 0;
    virtual P<IString> trimRightIgnoreCase(CharSet set) const = 0;

    // As `append`, with every occurrence replaced from left to right; this very string when there is none. An empty
    // text or list item never occurs.

    virtual P<IString> replaceAll(TextView what, TextView with) const = 0;
    virtual P<IString> replaceAll(uint32_t what, uint32_t with) const = 0;
    virtual P<IString> replaceAllIgnoreCase(TextView what, TextView with) const = 0;
    virtual P<IString> replaceAllIgnoreCase(uint32_t what, uint32_t with) const = 0;
    virtual P<IString> replaceAny(TextListView list, TextView with) const = 0;
    virtual P<IString> replaceAnyChar(CharSet set, TextView with) const = 0;
    virtual P<IString> replaceAnyChar(CharSet set, uint32_t with) const = 0;
    virtual P<IString> replaceAnyIgnoreCase(TextListView list, TextView with) const = 0;
    virtual P<IString> replaceAnyCharIgnoreCase(CharSet set, TextView with) const = 0;
    virtual P<IString> replaceAnyCharIgnoreCase(CharSet set, uint32_t with) const = 0;

    // Always in this string's encoding; this very string when no character changes

    virtual P<IString> toLower() const = 0;
    virtual P<IString> toUpper() const = 0;

    // Queries

    /// True for the shared null strings alone, which otherwise behave as empty strings.
    virtual bool isNull() const = 0;
    virtual uint32_t getEncodingId() const = 0;
    virtual bool isEncoding(uint32_t id) const = 0;
    virtual P<ICharEncoding> getEncoding() const = 0;
    /// In characters; costs nothing.
    virtual int32_t getLength() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isNullTerminated() const = 0;
    /// This string when it is terminated, else a terminated copy.
    virtual P<IString> toNullTerminated() const = 0;
    virtual const uint8_t* getData() const = 0;
    /// Without the terminator.
    virtual int32_t getByteLength() const = 0;
    /// The bytes, their encoding and both lengths in one call.
    virtual TextView getView() const = 0;
};

// The shared strings. They need no service and are never destroyed, so they work at load and during unload.

const P<IString>& getEmptyString();
const P<IString>& getUTF8NullString();
const P<IString>& getWCharNullString();
const P<IString>& getUTF16NullString();
const P<IString>& getUTF32NullString();
const P<IString>& getCPNullString();
const P<IString>& getLatin1NullString();

} // namespace lumo
