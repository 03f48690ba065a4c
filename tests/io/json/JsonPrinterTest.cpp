/*
 * Checks the text that the JSON printer makes of a variant tree: layout, the form of each value,
 * escaping and the limit on depth. Layout cases start from parsed text, while the others build
 * their variants directly to reach values such as NaN that no parsed text gives.
 */
#include "io/json/CJsonPrinter.h"

#include "io/NestingLimit.h"
#include "io/json/CJsonParser.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumo;
using namespace std::string_view_literals;

TEST(JsonPrinter, IndentsWithTabs)
{
    // An empty map or array still gets two line breaks between its brackets, and a comes before b
    // because maps are sorted.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"({"b":{"c":true},"a":1})", L"{\n\t\"a\": 1,\n\t\"b\": {\n\t\t\"c\": true\n\t}\n}"},
        {LR"([[],"x"])", L"[\n\t[\n\n\t],\n\t\"x\"\n]"},
        {L"{}", L"{\n\n}"},
    };
    for (const auto& [text, indented] : cases)
        EXPECT_EQ(printJson(createJsonParser()->parseText(text).get(), true), indented);
}

TEST(JsonPrinter, PrintsEveryKindOfValueAsJson)
{
    // Doubles are printed with six significant digits, and infinities and NaN become null because
    // JSON has no way to write them.
    const std::pair<P<IVariant>, const wchar_t*> cases[] = {
        {makeObject<CVariantInt32>(-7), L"-7"},
        {createVariantInt64(INT64_MIN), L"-9223372036854775808"},
        {makeObject<CVariantUInt64>(UINT64_MAX), L"18446744073709551615"},
        {createVariantBoolean(false), L"false"},
        {createVariantDouble(2), L"2"},
        {createVariantDouble(3.14159265), L"3.14159"},
        {createVariantDouble(-HUGE_VAL), L"null"},
        {createVariantDouble(NAN), L"null"},
        {createVariantNull(), L"null"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(printJson(value.get(), false), text);
    // A missing tree gives a null string, unlike a null variant, which prints as the word null.
    EXPECT_TRUE(printJson(nullptr, false).isNull());
}

TEST(JsonPrinter, EscapesKeysAndValuesAlike)
{
    const String text = makeWCharString(L"\\\"\b\f\n\r\t\0/\x01\u00E9%s"sv);
    const String escaped = L"\\\\\\\"\\b\\f\\n\\r\\t\\u0000/\x01\u00E9%s";
    EXPECT_EQ(CJsonPrinter::escapeString(text), escaped);

    const P<CVariantMap> map = createVariantMap();
    // The value goes in as UTF-8 and the key as wide text, yet both must print alike.
    map->set(text, createVariantString(toUTF8String(text)));
    EXPECT_EQ(CJsonPrinter{false}.printMap(*map), L"{\"" + escaped + L"\":\"" + escaped + L"\"}");

    // Only halves without a partner are escaped: the first and last units are alone, while the two
    // in the middle form a pair and stay as they are.
    EXPECT_EQ(CJsonPrinter::escapeString(makeWCharString(L"\xDC00\xD800\xDC00\xD800"sv)),
              L"\\uDC00\xD800\xDC00\\uD800");
}

TEST(JsonPrinter, RefusesATreeThatCouldNotBeReadBack)
{
    P<CVariantArray> tree = createVariantArray();
    // The innermost array is already one level, so the loop ends one level above the limit.
    for (int32_t level = 0; level < maxNestingDepth; ++level) {
        const P<CVariantArray> outer = createVariantArray();
        outer->add(tree);
        tree = outer;
    }
    EXPECT_THROW(printJson(tree.get(), false), CError);
}
