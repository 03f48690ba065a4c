#pragma once

#include "foundation/text/IString.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace lumo {

/// The absence of text: `String(nullString).isNull()`.
constexpr struct NullStringMarker {
} nullString;

/// Text as a value: one reference to an immutable `IString`, never a null pointer. `->` reaches all its operations.
///
/// Narrow text is code-page text in a constructor and Latin-1 everywhere else.
class String {
public:
    /// Empty, and not null.
    String() : object(getEmptyString()) {}
    String(NullStringMarker) : object(getUTF8NullString()) {}

    // These copy the text up to its terminator. A null pointer gives the null string of that encoding.
    String(const wchar_t* utf16);
    String(const char* codePage);
    String(const uint32_t* utf32);

    // These share the object. A null pointer gives the UTF-8 null string.
    String(const IString* string) : String(P<IString>(const_cast<IString*>(string))) {}
    template <KindOf<IString> T>
    String(P<T> string) : object(std::move(string))
    {
        if (!object)
            object = getUTF8NullString();
    }

    // Moving copies, so that a moved-from string still holds an object.
    String(const String&) noexcept = default;
    String& operator=(const String&) noexcept = default;

    IString* get() const { return object.get(); }
    IString* operator->() const { return object.get(); }
    const IString& operator*() const { return *object; }
    operator const IString&() const { return *object; }

    bool isNull() const { return object->isNull(); }
    bool isEmpty() const { return object->isEmpty(); }
    int32_t getLength() const { return object->getLength(); }

    // Equal characters, whatever the encodings. A null string equals an empty one: ask `isNull` to tell them apart.
    bool operator==(const String& other) const { return object->equals(other); }
    bool operator==(const wchar_t* other) const { return object->equals(other); }
    bool operator==(const char* other) const { return object->equals(other); }
    bool operator==(NullStringMarker) const = delete;

    bool startsWith(TextView prefix, StringPlace at = 0) const { return object->startsWith(prefix, at); }

    [[nodiscard]] String append(TextView text) const { return object->append(text); }
    [[nodiscard]] String prepend(TextView text) const { return object->prepend(text); }
    [[nodiscard]] String replaceAll(TextView what, TextView with) const { return object->replaceAll(what, with); }
    [[nodiscard]] String replace(StringPlace at, int32_t count, TextView with) const
    {
        return object->replace(at, count, with);
    }
    [[nodiscard]] String substring(StringPlace from, StringPlace to = -1) const { return object->substring(from, to); }
    [[nodiscard]] String trim(uint32_t codePoint) const { return object->trim(codePoint); }
    [[nodiscard]] String trim(CharSet set) const { return object->trim(set); }
    [[nodiscard]] String toLower() const { return object->toLower(); }

    String operator+(TextView text) const { return append(text); }
    String& operator+=(TextView text)
    {
        object = object->append(text);
        return *this;
    }

    friend String operator+(const wchar_t* text, const String& string) { return string.prepend(text); }
    friend String operator+(const char* text, const String& string) { return string.prepend(text); }

private:
    P<IString> object;
};

/// Orders the keys of a map by their code points.
struct StringOrder {
    bool operator()(const String& a, const String& b) const { return a->compare(b) < 0; }
};

inline namespace literals {

// A string that borrows the literal instead of copying it.
String operator""_s(const wchar_t* utf16, std::size_t);
String operator""_s(const char* codePage, std::size_t);

} // namespace literals

} // namespace lumo
