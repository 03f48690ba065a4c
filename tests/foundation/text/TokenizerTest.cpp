/*
 * Splits text at '/' and checks that a leading or inner empty place gives a null token, a trailing
 * one gives none, and next() stays null after the end.
 */
#include "foundation/text/CStringTokenizerEnum.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(Tokenizer, GivesNullForEmptyPlacesExceptTheLast)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"a/bc/d", L"[a][bc][d]"}, {"/a", L"null[a]"}, {"a//b", L"[a]null[b]"}, {"a/", L"[a]"}, {"", L""}};
    for (const auto& [text, expected] : cases) {
        CStringTokenizerEnum tokens{text, L'/'};
        String seen;
        while (tokens.hasMore()) {
            const String token = tokens.next();
            // Spelling null out keeps it distinct from an empty token, which would show as [].
            seen += token.isNull() ? String(L"null") : L"[" + token + L"]";
        }
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(tokens.next().isNull());
    }
}

} // namespace
} // namespace lumo
