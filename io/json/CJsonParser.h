#pragma once

#include "foundation/errors/Errors.h"
#include "foundation/values/Variants.h"
#include "io/json/CParserBase.h"

#include <string>

namespace lumo {

class CJsonParserError : public CError {
public:
    explicit CJsonParserError(const String& description) : CError(description, L"JSONParser Error"_s) {}
    P<CException> clone() const override { return makeObject<CJsonParserError>(*this); }
};

/// Reads JSON into variants, leniently: what stands before the first "{" or "[" and after its value is ignored, "null"
/// may be in any case, and any part of a number may lack its digits.
///
/// A number is a `CVariantInt64` when it is whole, fits and has no exponent beyond 1; otherwise a `CVariantDouble`.
/// A bad text raises `CJsonParserError`, `CParseError` or the stream's own error, and so does nesting beyond
/// `maxNestingDepth`.
class CJsonParser final : public CParserBase {
public:
    /// The stream holds UTF-16.
    P<IVariant> parse(P<IInStream> source);
    /// Null for an empty text. The text ends at its first NUL.
    P<IVariant> parseText(const String& text);
    /// A file without a byte-order mark is read in the process code page.
    P<IVariant> parseFile(const IURI& uri);

private:
    void skipToStart();

    // `depth` counts the objects and arrays that are open around what is parsed.
    P<IVariant> parseValue(int32_t depth);
    P<IVariant> parseObject(int32_t depth);
    P<IVariant> parseArray(int32_t depth);
    bool enterContainer(wchar_t opening, wchar_t closing, int32_t depth);

    String parseString();
    wchar_t parseEscape();
    wchar_t parseUnicodeEscape();
    P<IVariant> parseNumber();
    std::string readDigits();
    P<IVariant> parseBoolean();
    P<IVariant> parseNull();
};

P<CJsonParser> createJsonParser();

} // namespace lumo
