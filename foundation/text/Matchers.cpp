#include "foundation/text/Matchers.h"

#include "foundation/text/encodings/ICharEncoding.h"

namespace lumo {
namespace {

Occurrence oneCharacter(const TextView& text, StringPosition at, int32_t index = 0)
{
    return {at, text.skip(at, 1), index};
}

Occurrence matchAtEnd(const TextView& text, const Matcher& matcher)
{
    const int32_t index = matcher.getEmptyIndex();
    return index < 0 ? Occurrence{} : Occurrence{text.getEnd(), text.getEnd(), index};
}

Occurrence findLastBackwards(const TextView& text, const Matcher& matcher, StringPosition limit)
{
    for (CharCursor cursor{text, text.skip(limit, 1), CharCursor::Direction::backward}; cursor.step();) {
        if (const Occurrence found = matcher.match(text, cursor.getPosition(), cursor.getCodePoint()))
            return found;
    }
    return {};
}

Occurrence findLastForwards(const TextView& text, const Matcher& matcher, StringPosition limit)
{
    Occurrence last;
    for (CharCursor cursor{text}; cursor.step() && cursor.getPosition().charIndex <= limit.charIndex;) {
        if (const Occurrence found = matcher.match(text, cursor.getPosition(), cursor.getCodePoint()))
            last = found;
    }
    return last;
}

} // namespace

TextMatcher::TextMatcher(const TextView& needle, Case mode, EmptyText emptyText)
    : needle(needle), mode(mode), emptyText(emptyText)
{
    StringPosition start;
    empty = !needle.read(start, head);
    head = fold(head, mode);
}

Occurrence TextMatcher::match(const TextView& text, StringPosition at, uint32_t first) const
{
    if (empty)
        return emptyText == EmptyText::occurs ? Occurrence{at, at, 0} : Occurrence{};
    if (fold(first, mode) != head || needle.charCount > text.getLength() - at.charIndex)
        return {};

    StringPosition end = at;
    StringPosition inNeedle;
    for (uint32_t wanted, actual; needle.read(inNeedle, wanted);) {
        if (!text.read(end, actual) || fold(actual, mode) != fold(wanted, mode))
            return {};
    }
    return {at, end, 0};
}

ListMatcher::ListMatcher(const TextListView& list, Case mode, EmptyText emptyText)
    : list(list), mode(mode), emptyText(emptyText)
{
    for (int32_t index = 0; index < list.getCount() && emptyIndex < 0; ++index) {
        const TextMatcher item{list[index], mode, emptyText};
        heads[item.getHead() % heads.size()] = true;
        if (item.getEmptyIndex() == 0)
            emptyIndex = index;
    }
}

Occurrence ListMatcher::match(const TextView& text, StringPosition at, uint32_t first) const
{
    if (emptyIndex < 0 && !heads[fold(first, mode) % heads.size()])
        return {};
    for (int32_t index = 0; index < list.getCount(); ++index) {
        if (const Occurrence found = TextMatcher{list[index], mode, emptyText}.match(text, at, first))
            return {found.begin, found.end, index};
    }
    return {};
}

Occurrence CharMatcher::match(const TextView& text, StringPosition at, uint32_t first) const
{
    return fold(first, mode) == wanted ? oneCharacter(text, at) : Occurrence{};
}

Occurrence SetMatcher::match(const TextView& text, StringPosition at, uint32_t first) const
{
    const uint32_t actual = fold(first, mode);
    for (members.seek({0, 0}); members.step();) {
        if (fold(members.getCodePoint(), mode) == actual)
            return oneCharacter(text, at, members.getPosition().charIndex);
    }
    return {};
}

Occurrence OppositeMatcher::match(const TextView& text, StringPosition at, uint32_t first) const
{
    return other.match(text, at, first) ? Occurrence{} : oneCharacter(text, at);
}

Occurrence Search::next()
{
    while (cursor.step()) {
        if (const Occurrence found = matcher.match(text, cursor.getPosition(), cursor.getCodePoint())) {
            cursor.seek(found.end);
            return found;
        }
    }
    return matchAtEnd(text, matcher);
}

Occurrence findFirstOccurrence(const TextView& text, const Matcher& matcher, StringPlace from)
{
    return from.position.isEndMarker() ? Occurrence{} : Search{text, matcher, from}.next();
}

Occurrence findLastOccurrence(const TextView& text, const Matcher& matcher, StringPlace limit)
{
    const StringPosition last = text.locate(limit);
    if (last.charIndex >= text.getLength()) {
        if (const Occurrence found = matchAtEnd(text, matcher))
            return found;
    }
    return text.encoding->isReversible() ? findLastBackwards(text, matcher, last)
                                         : findLastForwards(text, matcher, last);
}

} // namespace lumo
