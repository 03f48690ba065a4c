#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/IString.h"

#include <cstdint>

namespace lumo {

class TextBuffer;

enum class StringInitMode : int32_t {
    copy = 0,   ///< Into a terminated buffer of the string's own.
    adopt = 1,  ///< The bytes come from `new[]` and are freed with the string.
    borrow = 2, ///< The bytes outlive the string, unchanged.
};

/// An empty, terminated text in every encoding.
alignas(uint32_t) inline constexpr uint8_t emptyBytes[sizeof(uint32_t)] = {};

/// The one implementation of `IString`: encoded bytes, their encoding and their lengths.
class CString : public CObject, public IString {
public:
    /// A length or count of -1 is computed; one that is given is trusted. The encoding is one of the five immortal
    /// ones.
    CString(const void* bytes, int32_t byteLength, int32_t charCount, bool nullTerminated,
            const ICharEncoding& encoding, StringInitMode mode);
    /// Latin-1.
    CString(const char* text, int32_t length, StringInitMode mode);
    /// Transcodes, dropping what the encoding cannot hold.
    CString(const IString& source, const ICharEncoding& encoding);
    explicit CString(TextBuffer&& buffer);
    /// A terminated copy of the bytes.
    CString(const CString& other);
    CString& operator=(const CString&) = delete;
    ~CString() override;

    /// Where a character is first found, and the position after it; false when it is not.
    bool findCharSpan(uint32_t codePoint, StringPosition from, bool caseSensitive, StringPosition& found,
                      StringPosition& after) const;

    // CString.cpp
    bool isNull() const override { return false; }
    bool isEmpty() const final { return content.charCount == 0; }
    int32_t getLength() const final { return content.charCount; }
    uint32_t getEncodingId() const final { return content.encoding->getId(); }
    bool isEncoding(uint32_t id) const final { return id == getEncodingId(); }
    P<ICharEncoding> getEncoding() const final;
    const uint8_t* getData() const final { return content.data; }
    int32_t getByteLength() const final { return content.byteLength; }
    TextView getView() const final { return content; }
    bool isNullTerminated() const final { return nullTerminated; }
    P<IString> toNullTerminated() const final;
    StringPosition getPosition(int32_t index) const final;
    StringPosition movePosition(StringPosition position, int32_t delta) const final;
    bool isReversible() const final { return content.encoding->isReversible(); }
    uint32_t nextChar(StringPosition& position) const final;
    uint32_t prevChar(StringPosition& position) const final;
    uint32_t getCharAt(StringPlace at) const final;
    uint32_t getCharAtChecked(StringPlace at) const final;
    P<IString> substring(StringPlace from, StringPlace to) const final;

    // CStringCompare.cpp
    int32_t compareTo(const IBase* other) const final;
    int32_t hashCode() const final;
    int32_t compare(TextView other, StringPlace from, int32_t count) const final;
    int32_t compareIgnoreCase(TextView other, StringPlace from, int32_t count) const final;
    bool equals(TextView other, StringPlace from, int32_t count) const final;
    bool equalsIgnoreCase(TextView other, StringPlace from, int32_t count) const final;
    bool startsWith(TextView prefix, StringPlace from) const final;
    bool startsWithIgnoreCase(TextView prefix, StringPlace from) const final;
    bool endsWith(TextView suffix) const final;
    bool endsWithIgnoreCase(TextView suffix) const final;
    int32_t collate(const wchar_t* other) const final;
    int32_t collate(const char* other) const final;
    int32_t collate(const IString& other) const final;
    int32_t collateIgnoreCase(const wchar_t* other) const final;
    int32_t collateIgnoreCase(const char* other) const final;
    int32_t collateIgnoreCase(const IString& other) const final;

    // CStringSearch.cpp
    StringPosition find(TextView text, StringPlace from) const final;
    StringPosition findIgnoreCase(TextView text, StringPlace from) const final;
    StringPosition findChar(uint32_t codePoint, StringPlace from) const final;
    StringPosition findCharIgnoreCase(uint32_t codePoint, StringPlace from) const final;
    StringPosition findAny(TextListView list, StringPlace from, int32_t* match) const final;
    StringPosition findAnyIgnoreCase(TextListView list, StringPlace from, int32_t* match) const final;
    StringPosition findAnyChar(CharSet set, StringPlace from, int32_t* match) const final;
    StringPosition findAnyCharIgnoreCase(CharSet set, StringPlace from, int32_t* match) const final;
    StringPosition findLast(TextView text, StringPlace limit) const final;
    StringPosition findLastIgnoreCase(TextView text, StringPlace limit) const final;
    StringPosition findLastChar(uint32_t codePoint, StringPlace limit) const final;
    StringPosition findLastCharIgnoreCase(uint32_t codePoint, StringPlace limit) const final;
    StringPosition findLastAny(TextListView list, StringPlace limit, int32_t* match) const final;
    StringPosition findLastAnyIgnoreCase(TextListView list, StringPlace limit, int32_t* match) const final;
    StringPosition findLastAnyChar(CharSet set, StringPlace limit, int32_t* match) const final;
    StringPosition findLastAnyCharIgnoreCase(CharSet set, StringPlace limit, int32_t* match) const final;

    // CStringTokens.cpp
    P<IString> nextToken(StringPosition& position, TextView separator) const final;
    P<IString> nextToken(StringPosition& position, uint32_t separator) const final;
    P<IString> nextTokenIgnoreCase(StringPosition& position, TextView separator) const final;
    P<IString> nextTokenIgnoreCase(StringPosition& position, uint32_t separator) const final;
    P<IString> nextTokenAny(StringPosition& position, TextListView list, int32_t* match) const final;
    P<IString> nextTokenAnyIgnoreCase(StringPosition& position, TextListView list, int32_t* match) const final;
    P<IString> nextTokenAnyChar(StringPosition& position, CharSet set, int32_t* match) const final;
    P<IString> nextTokenAnyCharIgnoreCase(StringPosition& position, CharSet set, int32_t* match) const final;
    int32_t count(TextView text) const final;
    int32_t countIgnoreCase(TextView text) const final;
    int32_t countChar(uint32_t codePoint) const final;
    int32_t countCharIgnoreCase(uint32_t codePoint) const final;
    int32_t countAny(TextListView list) const final;
    int32_t countAnyIgnoreCase(TextListView list) const final;
    int32_t countAnyChar(CharSet set) const final;
    int32_t countAnyCharIgnoreCase(CharSet set) const final;
    P<IString> trim(uint32_t codePoint) const final;
    P<IString> trim(CharSet set) const final;
    P<IString> trimIgnoreCase(uint32_t codePoint) const final;
    P<IString> trimIgnoreCase(CharSet set) const final;
    P<IString> trimLeft(uint32_t codePoint) const final;
    P<IString> trimLeft(CharSet set) const final;
    P<IString> trimLeftIgnoreCase(uint32_t codePoint) const final;
    P<IString> trimLeftIgnoreCase(CharSet set) const final;
    P<IString> trimRight(uint32_t codePoint) const final;
    P<IString> trimRight(CharSet set) const final;
    P<IString> trimRightIgnoreCase(uint32_t codePoint) const final;
    P<IString> trimRightIgnoreCase(CharSet set) const final;

    // CStringBuild.cpp
    P<IString> append(TextView text) const final;
    P<IString> prepend(TextView text) const final;
    P<IString> replace(StringPlace at, int32_t count, TextView with) const final;
    P<IString> replaceAll(TextView what, TextView with) const final;
    P<IString> replaceAll(uint32_t what, uint32_t with) const final;
    P<IString> replaceAllIgnoreCase(TextView what, TextView with) const final;
    P<IString> replaceAllIgnoreCase(uint32_t what, uint32_t with) const final;
    P<IString> replaceAny(TextListView list, TextView with) const final;
    P<IString> replaceAnyIgnoreCase(TextListView list, TextView with) const final;
    P<IString> replaceAnyChar(CharSet set, TextView with) const final;
    P<IString> replaceAnyChar(CharSet set, uint32_t with) const final;
    P<IString> replaceAnyCharIgnoreCase(CharSet set, TextView with) const final;
    P<IString> replaceAnyCharIgnoreCase(CharSet set, uint32_t with) const final;
    P<IString> toLower() const final;
    P<IString> toUpper() const final;

protected:
    /// The string that keeps this one's bytes alive.
    virtual const CString& getRoot() const { return *this; }

private:
    void init(StringInitMode mode);

    TextView content;
    bool nullTerminated;
    bool ownsBuffer;
};

/// A part of another string, whose bytes it shares and keeps alive.
class CStringSlice final : public CString {
public:
    CStringSlice(const void* bytes, int32_t byteLength, int32_t charCount, const ICharEncoding& encoding,
                 const CString& source)
        : CString(bytes, byteLength, charCount, false, encoding, StringInitMode::borrow), source(&source)
    {}

private:
    // Slices never form a chain, whose release would recurse as deep as it is long.
    const CString& getRoot() const override { return *source; }

    PC<CString> source;
};

P<CString> newUTF8CString(const IString& source);

/// One more reference to a string. Strings are immutable, so nothing is lost with the `const`.
inline P<IString> share(const IString& string)
{
    return const_cast<IString*>(&string);
}

} // namespace lumo
