#pragma once

#include "foundation/text/CharCursor.h"
#include "foundation/text/TextView.h"
#include "foundation/text/UnicodeTable.h"

#include <bitset>
#include <cstdint>

namespace lumo {

enum class Case { exact, folded };

inline uint32_t fold(uint32_t codePoint, Case mode)
{
    return mode == Case::folded ? UnicodeTable::toLower(codePoint) : codePoint;
}

/// Where a matcher found something, and which of its items or members that was.
struct Occurrence {
    StringPosition begin = endMarker;
    StringPosition end = endMarker;
    int32_t index = -1;

    explicit operator bool() const { return index >= 0; }

    /// The answer of a search: `begin`, with `index` stored in `match` unless that is null.
    StringPosition report(int32_t* match) const
    {
        if (match)
            *match = index;
        return begin;
    }
};

/// What a search looks for. Searching, tokens, counting, trimming and replacing are each written once, over this.
class Matcher {
public:
    /// The occurrence that begins at the character `first`, which stands at `at` in the text.
    virtual Occurrence match(const TextView& text, StringPosition at, uint32_t first) const = 0;

    /// The index of an empty item, which alone can be found at the end of a text; -1 when there is none.
    virtual int32_t getEmptyIndex() const { return -1; }

protected:
    ~Matcher() = default;
};

/// Whether an empty text occurs everywhere, as in a search, or nowhere, as in counting and replacing.
enum class EmptyText { occurs, neverOccurs };

class TextMatcher final : public Matcher {
public:
    TextMatcher(const TextView& needle, Case mode, EmptyText emptyText = EmptyText::occurs);

    Occurrence match(const TextView& text, StringPosition at, uint32_t first) const override;
    int32_t getEmptyIndex() const override { return empty && emptyText == EmptyText::occurs ? 0 : -1; }

    /// The needle's first character, folded.
    uint32_t getHead() const { return head; }

private:
    TextView needle;
    Case mode;
    EmptyText emptyText;
    uint32_t head = 0;
    bool empty;
};

/// The first item that matches wins.
class ListMatcher final : public Matcher {
public:
    ListMatcher(const TextListView& list, Case mode, EmptyText emptyText = EmptyText::occurs);

    Occurrence match(const TextView& text, StringPosition at, uint32_t first) const override;
    int32_t getEmptyIndex() const override { return emptyIndex; }

private:
    TextListView list;
    Case mode;
    EmptyText emptyText;
    int32_t emptyIndex = -1;
    std::bitset<256> heads; ///< The low bytes of the items' first characters, so that most places try no item.
};

class CharMatcher final : public Matcher {
public:
    CharMatcher(uint32_t codePoint, Case mode) : wanted(fold(codePoint, mode)), mode(mode) {}

    Occurrence match(const TextView& text, StringPosition at, uint32_t first) const override;

private:
    uint32_t wanted;
    Case mode;
};

class SetMatcher final : public Matcher {
public:
    SetMatcher(const CharSet& set, Case mode) : members(set), mode(mode) {}

    Occurrence match(const TextView& text, StringPosition at, uint32_t first) const override;

private:
    mutable CharCursor members;
    Case mode;
};

/// Every character at which another matcher finds nothing.
class OppositeMatcher final : public Matcher {
public:
    explicit OppositeMatcher(const Matcher& other) : other(other) {}

    Occurrence match(const TextView& text, StringPosition at, uint32_t first) const override;

private:
    const Matcher& other;
};

/// The occurrences in a text from left to right. They do not overlap.
class Search {
public:
    Search(const TextView& text, const Matcher& matcher, StringPlace from = {0, 0})
        : text(text), matcher(matcher), cursor(text, from)
    {}

    Occurrence next();

private:
    TextView text;
    const Matcher& matcher;
    CharCursor cursor;
};

/// The first occurrence at or after `from`. Nothing is found from the end marker, not even an empty text.
Occurrence findFirstOccurrence(const TextView& text, const Matcher& matcher, StringPlace from = {0, 0});

/// The last occurrence that begins at or before `limit`.
Occurrence findLastOccurrence(const TextView& text, const Matcher& matcher, StringPlace limit = endMarker);

} // namespace lumo
