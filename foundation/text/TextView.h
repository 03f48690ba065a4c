#pragma once

#include "foundation/object/P.h"
#include "foundation/text/StringPosition.h"

#include <atomic>
#include <cstdint>

namespace lumo {

class ICharEncoding;
class IString;
class String;

/// `count`, or when that is -1 the number of items before the first zero one, which is then stored in `count`.
template <class Item>
int32_t countOnce(const Item* items, int32_t& count)
{
    // A constant may be shared by threads; they all store the same value.
    const std::atomic_ref<int32_t> shared{count};
    int32_t result = shared.load(std::memory_order_relaxed);
    if (result < 0) {
        for (result = 0; items && items[result];)
            ++result;
        shared.store(result, std::memory_order_relaxed);
    }
    return result;
}

/// A constant text of `wchar_t` (UTF-16), `char` (Latin-1) or `uint32_t` (UTF-32): `StringLiteral blanks{L" \t"}`.
template <class Unit>
struct StringLiteral {
    constexpr StringLiteral(const Unit* data, int32_t length = -1) : data(data), length(length) {}

    int32_t getLength() const { return countOnce(data, length); }

    const Unit* data;
    mutable int32_t length; ///< In units; -1 until the first use has counted them.
};

/// Texts to look for at once, as `wchar_t` (UTF-16), `char` (Latin-1) or `IString` pointers: `TextList list{items, 2}`.
template <class Item>
struct TextList {
    constexpr TextList(const Item* const* items, int32_t count = -1) : items(items), count(count) {}

    int32_t getCount() const { return countOnce(items, count); }

    const Item* const* items;
    mutable int32_t count; ///< -1 until the first use has counted the items before a null one.
};

/// Any kind of text argument, read where it lies. It owns nothing. A null pointer reads as an empty text.
struct TextView {
    TextView(const wchar_t* utf16);
    TextView(const char* latin1);
    TextView(const IString& string);
    TextView(const IString* string);
    TextView(const P<IString>& string) : TextView(string.get()) {}
    TextView(const String& string);
    TextView(const StringLiteral<wchar_t>& utf16);
    TextView(const StringLiteral<char>& latin1);
    TextView(const StringLiteral<uint32_t>& utf32);
    TextView(const void* data, int32_t byteLength, const ICharEncoding& encoding, int32_t charCount = -1)
        : data(static_cast<const uint8_t*>(data)), byteLength(byteLength), encoding(&encoding), charCount(charCount)
    {}

    int32_t getLength() const;
    StringPosition getEnd() const { return {getLength(), byteLength}; }

    /// The position of a place, which always lies inside the text or at its end.
    StringPosition locate(StringPlace place) const;

    /// `count` characters on from a position; the end when `count` is negative or more than what is left.
    StringPosition skip(StringPosition from, int32_t count) const;

    /// Decodes the character at a position and moves past it; false at the end.
    bool read(StringPosition& position, uint32_t& codePoint) const;

    const uint8_t* data;
    int32_t byteLength;
    const ICharEncoding* encoding;
    int32_t charCount; ///< -1 when only decoding can tell.
};

/// A text whose every character is one member of a set.
using CharSet = TextView;

/// Any kind of `TextList` argument. It owns nothing.
class TextListView {
public:
    template <class Item>
    TextListView(const TextList<Item>& list) : items(list.items), count(list.getCount()), viewItem(&view<Item>)
    {}

    int32_t getCount() const { return count; }
    TextView operator[](int32_t index) const { return viewItem(items, index); }

private:
    template <class Item>
    static TextView view(const void* items, int32_t index)
    {
        return static_cast<const Item* const*>(items)[index];
    }

    const void* items;
    int32_t count;
    TextView (*viewItem)(const void* items, int32_t index);
};

} // namespace lumo
