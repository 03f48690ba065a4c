// Every search, token, count, trim and replacement is checked against a plain model over `std::u32string`.

#include "foundation/text/CString.h"
#include "foundation/text/UnicodeTable.h"
#include "tests/foundation/text/EveryEncoding.h"

#include <algorithm>
#include <functional>

namespace lumo {
namespace {

using Text = std::u32string;

// The doubled and the final comma produce empty tokens, "aaa" has overlapping matches, and 0x10400
// with 0x10428 is a case pair that takes two units in UTF-16.
const Text samples[] = {U"",
                        U"a",
                        U"aaa",
                        U"aB,Ab,,ab,",
                        U"AabxBbaA",
                        U"\u00C9a\u00E9b\u00C9",
                        U"b\U00010400ab\u20AC\U00010428,a",
                        U"xxxxxxxxxxxxxxxabxxxxxxxxxxxxxxxxABx"};

/// A text and the items to look for in it. A set is a list of single characters.
struct Model {
    Text text;
    std::vector<Text> items;
    bool ignoreCase;

    int32_t length() const { return static_cast<int32_t>(text.size()); }
    // A negative index means the end of the text, and one behind the end is pulled back to it.
    int32_t clamp(int32_t index) const { return index < 0 ? length() : std::min(index, length()); }

    // Returns the number of the first item in list order that matches at the index, or -1. A
    // longer item does not win: with "a" before "aB", the text "aB" gives 0. The index must not
    // exceed the length, because substr would throw; at the length itself only an empty item
    // matches.
    int32_t itemAt(int32_t index) const
    {
        const auto fold = [&](char32_t c) { return ignoreCase ? UnicodeTable::toLower(c) : uint32_t{c}; };
        for (size_t i = 0; i < items.size(); ++i) {
            if (std::ranges::equal(text.substr(index, items[i].size()), items[i], {}, fold, fold))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    // Tries the start itself first and then moves by stride, 1 forwards or -1 backwards. The end
    // of the text is included, so that an empty item is found there.
    int32_t scan(int32_t from, int32_t stride) const
    {
        for (int32_t index = clamp(from); index >= 0 && index <= length(); index += stride) {
            if (itemAt(index) >= 0)
                return index;
        }
        return -1;
    }

    /// The texts between the occurrences, each with the item that ends it.
    std::vector<std::pair<Text, int32_t>> split() const
    {
        std::vector<std::pair<Text, int32_t>> tokens;
        int32_t from = 0;
        // Items must not be empty, or from would stay in place and the loop would not end. Matches
        // do not overlap: "aaa" split at "aa" gives an empty token and "a".
        for (int32_t at; (at = scan(from, 1)) >= 0; from = at + static_cast<int32_t>(items[itemAt(at)].size()))
            tokens.emplace_back(text.substr(from, at - from), itemAt(at));
        // The rest is always added, even if empty, and carries -1. "aB,Ab,,ab," split at commas
        // gives aB, Ab, an empty token, ab and another empty token.
        tokens.emplace_back(text.substr(from), -1);
        return tokens;
    }
};

/// Calls one of two twin operations on one string.
struct Subject {
    String text;
    Model model;

    template <class Result, class... Parameters>
    using Operation = Result (IString::*)(Parameters...) const;

    // Picks the exact or the case-ignoring twin to suit the model. Where a name is overloaded, the
    // caller spells out the result and parameter types so that the compiler can choose.
    template <class Result, class... Parameters>
    auto bind(Operation<Result, Parameters...> exact, Operation<Result, Parameters...> folded) const
    {
        // The callable holds a plain pointer to the string, so the Subject must outlive it.
        return std::bind_front(model.ignoreCase ? folded : exact, text.get());
    }

    void expectText(const String& actual, const Text& expected) const
    {
        EXPECT_EQ(actual, fromCodePoints(expected));
        EXPECT_EQ(actual.getLength(), std::ssize(expected));
        // Pieces and replaced texts must stay in the encoding of the string searched.
        EXPECT_EQ(actual->getEncodingId(), text->getEncodingId());
    }

    /// `match` is given to the operations that take it.
    template <class Call, class... Arguments>
    static auto withMatch(Call call, int32_t expectedMatch, Arguments&&... arguments)
    {
        // Decided at compile time: an operation that accepts a trailing int32_t pointer gets one,
        // and the others are called without it.
        if constexpr (std::is_invocable_v<Call, Arguments..., int32_t*>) {
            // 99 is not the index of an item in these tests, so an operation that leaves match
            // unset fails, also where -1 is expected for a miss.
            int32_t match = 99;
            const auto result = call(arguments..., &match);
            EXPECT_EQ(match, expectedMatch);
            return result;
        } else {
            return call(arguments...);
        }
    }

    // Compares a search with the model from each start between -1 and two behind the end, once
    // given as an index and once as a position.
    void checkFind(auto find, auto what, int32_t stride) const
    {
        for (int32_t from = -1; from <= model.length() + 2; ++from) {
            // Searching forwards from the end marker finds nothing, not even an empty text. The
            // model would take -1 as the length and find one there, so this case is set apart.
            // Backwards, -1 is the usual start at the end.
            const int32_t index = from == -1 && stride == 1 ? -1 : model.scan(from, stride);
            for (const StringPlace place : {StringPlace{from}, StringPlace{text->getPosition(from)}})
                EXPECT_EQ(withMatch(find, index < 0 ? -1 : model.itemAt(index), what, place), text->getPosition(index))
                    << from;
        }
    }

    // One position is handed from call to call by reference, and each call moves it behind the
    // item that ended the token.
    void checkTokens(auto nextToken, auto what) const
    {
        StringPosition position;
        for (const auto& [token, item] : model.split())
            expectText(withMatch(nextToken, item, position, what), token);
        // After the last token the position is the end marker, and a further call yields null,
        // which differs from an empty token.
        EXPECT_EQ(position, endMarker);
        EXPECT_FALSE(withMatch(nextToken, -1, position, what));
    }

    // The text behind the last occurrence is a token too, so there is one token more than there
    // are occurrences.
    void checkCount(auto count, auto what) const { EXPECT_EQ(count(what), std::ssize(model.split()) - 1); }

    void checkReplace(auto replace, auto what, auto with, const Text& withText) const
    {
        Text expected;
        // Only tokens ended by an item are followed by the replacement; the last one, marked -1,
        // is not.
        for (const auto& [token, item] : model.split())
            expected += item < 0 ? token : token + withText;
        const String result = replace(what, with);
        expectText(result, expected);
        // The very same string object comes back exactly when nothing matched.
        EXPECT_EQ(result.get() == text.get(), model.scan(0, 1) < 0);
        // The terminator must stand right behind the last byte. This comparison works because
        // neither the samples nor the replacements contain a zero character.
        EXPECT_EQ(result->getEncoding()->getTerminatedLength(result->getData()), result->getByteLength());
    }

    // Items must be single characters, since each step of the model drops one character from an
    // end.
    template <class What>
    void checkTrims(What what) const
    {
        int32_t begin = 0, end = model.length();
        while (begin < end && model.itemAt(begin) >= 0)
            ++begin;
        while (end > 0 && model.itemAt(end - 1) >= 0)
            --end;
        const Text left = model.text.substr(0, end);
        expectText(bind<P<IString>, What>(&IString::trimLeft, &IString::trimLeftIgnoreCase)(what),
                   model.text.substr(begin));
        expectText(bind<P<IString>, What>(&IString::trimRight, &IString::trimRightIgnoreCase)(what), left);
        // If everything is trimmed, begin is the length and end is 0. For "aaa" that is 3 and 0,
        // and substr(3) on the empty left part would throw, hence the smaller of the two.
        expectText(bind<P<IString>, What>(&IString::trim, &IString::trimIgnoreCase)(what),
                   left.substr(std::min(begin, end)));
    }
};

// Runs the check on each sample, with and without regard to case, in each encoding that can hold
// the sample. The Subject is a temporary, so a check must not keep references to it.
void forEverySubject(const std::vector<Text>& items, const std::function<void(const Subject&)>& check)
{
    for (const Text& sample : samples) {
        for (const bool ignoreCase : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(items) + (ignoreCase ? ", ignoring case" : ""));
            inEveryEncoding(sample, [&](const String& text) { check({text, {sample, items, ignoreCase}}); });
        }
    }
}

TEST(StringSearch, ForAText)
{
    for (const Text needle : {U"", U"a", U"aa", U"aB", U",", U"\u00E9B", U"\U00010428a", U"xxxxxxxxxxxxxxxxa"}) {
        // The text sought stays UTF-8 while the subject changes its encoding, so most comparisons
        // cross encodings.
        const String what = toUTF8String(fromCodePoints(needle));
        forEverySubject({needle}, [&](const Subject& s) {
            s.checkFind(s.bind(&IString::find, &IString::findIgnoreCase), what, 1);
            s.checkFind(s.bind(&IString::findLast, &IString::findLastIgnoreCase), what, -1);

            // Negative if the text sought is longer than the sample; the test for that must come
            // before itemAt, which takes no negative index.
            const int32_t suffixStart = s.model.length() - what.getLength();
            EXPECT_EQ(s.bind(&IString::endsWith, &IString::endsWithIgnoreCase)(what),
                      suffixStart >= 0 && s.model.itemAt(suffixStart) == 0);
            for (int32_t from = 0; from <= s.model.length(); ++from)
                EXPECT_EQ(s.bind(&IString::startsWith, &IString::startsWithIgnoreCase)(what, from),
                          s.model.itemAt(from) == 0);
            // An empty text would keep the model's split from ending, so tokens, counts and
            // replacements are checked for non-empty ones only.
            if (needle.empty())
                return;

            s.checkTokens(
                s.bind<P<IString>, StringPosition&, TextView>(&IString::nextToken, &IString::nextTokenIgnoreCase),
                what);
            s.checkCount(s.bind(&IString::count, &IString::countIgnoreCase), what);
            const auto replaceAll =
                s.bind<P<IString>, TextView, TextView>(&IString::replaceAll, &IString::replaceAllIgnoreCase);
            // The replacement contains text that is itself sought, so the result shows that
            // replaced text is not searched again.
            s.checkReplace(replaceAll, what, L"<aB>", U"<aB>");
            s.checkReplace(replaceAll, what, "", U"");
        });
    }
}

TEST(StringSearch, ForACharacter)
{
    for (const uint32_t what : {U'a', U'A', U',', U'x', U'\u00E9', U'\U00010400'}) {
        // A single character is a text of length one to the model, which therefore needs no rules
        // of its own for it.
        forEverySubject({Text(1, what)}, [&](const Subject& s) {
            s.checkFind(s.bind(&IString::findChar, &IString::findCharIgnoreCase), what, 1);
            s.checkFind(s.bind(&IString::findLastChar, &IString::findLastCharIgnoreCase), what, -1);
            s.checkTokens(
                s.bind<P<IString>, StringPosition&, uint32_t>(&IString::nextToken, &IString::nextTokenIgnoreCase),
                what);
            s.checkCount(s.bind(&IString::countChar, &IString::countCharIgnoreCase), what);
            s.checkReplace(s.bind<P<IString>, uint32_t, uint32_t>(&IString::replaceAll, &IString::replaceAllIgnoreCase),
                           what, 'Q', U"Q");
            s.checkTrims(what);
        });
    }
}

TEST(StringSearch, ForAnyTextOfAList)
{
    // With "a" listed before "aB" the shorter text wins because it comes first. The list without
    // items matches nowhere, and the one with an empty text matches everywhere.
    const std::vector<Text> lists[] = {
        {}, {U"b", U"ab"}, {U"a", U"aB"}, {U"aB", U"a", U",,"}, {U"\u20AC", U"\u00E9"}, {U"ab", U""}};
    for (const auto& items : lists) {
        // Owns the string objects that pointers refers to, so it must live as long as the list
        // made from them.
        std::vector<String> strings;
        std::vector<const IString*> pointers;
        for (const Text& item : items)
            pointers.push_back(strings.emplace_back(fromCodePoints(item)).get());
        const TextList what{pointers.data(), static_cast<int32_t>(items.size())};

        forEverySubject(items, [&](const Subject& s) {
            s.checkFind(s.bind(&IString::findAny, &IString::findAnyIgnoreCase), what, 1);
            s.checkFind(s.bind(&IString::findLastAny, &IString::findLastAnyIgnoreCase), what, -1);
            // A list without items goes on from here: the whole sample is then its one token.
            if (std::ranges::any_of(items, &Text::empty))
                return;
            s.checkTokens(s.bind(&IString::nextTokenAny, &IString::nextTokenAnyIgnoreCase), what);
            s.checkCount(s.bind(&IString::countAny, &IString::countAnyIgnoreCase), what);
            s.checkReplace(s.bind(&IString::replaceAny, &IString::replaceAnyIgnoreCase), what, L"<>", U"<>");
        });
    }
}

TEST(StringSearch, ForAnyCharacterOfASet)
{
    // In U",aa" the repeated character must be reported as 1, its first place in the set. The last
    // set is much longer than the others.
    for (const Text members : {U"", U",aa", U"\U00010428\u00C9b", U"0123456789-+*/=<>xA"}) {
        std::vector<Text> items;
        for (const char32_t member : members)
            items.emplace_back(1, member);
        // The set is made from a bare pointer into this text, so the text has a name and lives
        // through all the checks.
        const WideText wide{fromCodePoints(members)};
        const CharSet what = StringLiteral{wide.c_str()};

        forEverySubject(items, [&](const Subject& s) {
            s.checkFind(s.bind(&IString::findAnyChar, &IString::findAnyCharIgnoreCase), what, 1);
            s.checkFind(s.bind(&IString::findLastAnyChar, &IString::findLastAnyCharIgnoreCase), what, -1);
            s.checkTokens(s.bind(&IString::nextTokenAnyChar, &IString::nextTokenAnyCharIgnoreCase), what);
            s.checkCount(s.bind(&IString::countAnyChar, &IString::countAnyCharIgnoreCase), what);
            // Both overloads are checked, first with a text as the replacement and then with a
            // single character.
            s.checkReplace(
                s.bind<P<IString>, CharSet, TextView>(&IString::replaceAnyChar, &IString::replaceAnyCharIgnoreCase),
                what, String(L"<>"), U"<>");
            s.checkReplace(
                s.bind<P<IString>, CharSet, uint32_t>(&IString::replaceAnyChar, &IString::replaceAnyCharIgnoreCase),
                what, 'Q', U"Q");
            s.checkTrims(what);
        });
    }
}

TEST(StringSearch, TakesEveryKindOfArgument)
{
    // The characters stand at indexes 0 to 3. In UTF-16 'a' takes two bytes and the next character
    // four, so the tail is found at index 2, byte 6.
    const String text = L"a\U0001F600\u0080\u00E9";
    const uint32_t units[] = {0x80, 0xE9, 0};
    // A byte in a narrow literal stands for the code point of the same number: "\x80" must match
    // U+0080 whatever the code page holds there. The explicit length 2 leaves the '!' out.
    for (const TextView& tail :
         std::initializer_list<TextView>{L"\u0080\u00E9", "\x80\xE9", StringLiteral{L"\u0080\u00E9!", 2},
                                         StringLiteral{"\x80\xE9"}, StringLiteral{units}}) {
        EXPECT_EQ(text->find(tail), (StringPosition{2, 6}));
        EXPECT_EQ(text->countAnyChar(tail), 2);
    }
    EXPECT_TRUE(text->endsWith(L"\U0001F600\u0080\u00E9"));

    const StringLiteral counted{L"xa"};
    // With an explicit length the zero is an ordinary member. Each set finds the 'a' once, which
    // makes 2; if the zero ended the second set, the sum would be 1.
    const StringLiteral withZero{"x\0a", 3};
    EXPECT_EQ(text->countAnyChar(counted) + text->countAnyChar(withZero), 2);
    EXPECT_EQ(counted.length, 2);

    // A null pointer ends the array and is not counted, hence a count of 2 below.
    const wchar_t* const wideItems[] = {L"x", L"\U0001F600", nullptr};
    const char* const narrowItems[] = {"\xE9", nullptr};
    const TextList wideList{wideItems};
    EXPECT_EQ(text->findAny(wideList).charIndex, 1);
    EXPECT_EQ(wideList.count, 2);
    EXPECT_EQ(text->findAny(TextList{narrowItems}).charIndex, 3);

    StringPosition found, after;
    const auto string = newUTF8CString(text);
    EXPECT_FALSE(string->findCharSpan(0xC9, {}, true, found, after));
    // With the flag false, case is ignored and 0xC9 finds 0xE9. In UTF-8 the characters before it
    // take 1, 4 and 2 bytes, so it spans bytes 7 to 9.
    EXPECT_TRUE(string->findCharSpan(0xC9, {}, false, found, after));
    EXPECT_EQ(found, (StringPosition{3, 7}));
    EXPECT_EQ(after, (StringPosition{4, 9}));
}

TEST(StringSearch, NeverCountsOrReplacesAnEmptyText)
{
    const String text = L"aba";
    // The empty text comes first and must be passed over, or it would hide the "a" behind it.
    const char* const items[] = {"", "a", nullptr};
    EXPECT_EQ(text->count(L""), 0);
    EXPECT_EQ(text->countAny(TextList{items}), 2);
    EXPECT_EQ(text.replaceAll(L"", L"x").get(), text.get());
    EXPECT_EQ(String(text->replaceAny(TextList{items}, "x")), L"xbx");

    StringPosition position{1, 2};
    // An empty separator yields an empty token and leaves the position alone, so a loop over such
    // tokens would not end.
    EXPECT_TRUE(text->nextToken(position, L"")->isEmpty());
    EXPECT_EQ(position, (StringPosition{1, 2}));
}

// At this size anything quadratic runs into the suite's time limit.
TEST(StringSearch, ScalesToLongTexts)
{
    constexpr int32_t length = 500'000;
    const String text = makeUTF8String(std::string(length, 'a'));
    // "b" is listed first and does not occur. Looking for it through the rest of the text at each
    // of the 500,000 matches would take about 125 billion steps.
    const char* const absentFirst[] = {"b", "a", nullptr};
    EXPECT_EQ(text->countAny(TextList{absentFirst}), length);
    EXPECT_EQ(text->replaceAny(TextList{absentFirst}, "xy")->getLength(), 2 * length);

    int32_t tokens = 0;
    for (StringPosition position; text->nextTokenAny(position, TextList{absentFirst});)
        ++tokens;
    // Each 'a' ends an empty token, and the empty rest behind the last one is one more.
    EXPECT_EQ(tokens, length + 1);
}

} // namespace
} // namespace lumo
