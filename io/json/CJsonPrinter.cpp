#include "io/json/CJsonPrinter.h"

#include "foundation/errors/Errors.h"
#include "foundation/object/Cast.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/encodings/Surrogates.h"
#include "io/NestingLimit.h"

#include <cmath>
#include <string>

namespace lumo {
namespace {

/// The form that any unit can take, such as a NUL, which would cut the text short, or a surrogate without its partner,
/// which UTF-8 cannot hold.
void appendUnitEscape(std::wstring& output, wchar_t unit)
{
    constexpr std::wstring_view hexDigits = L"0123456789ABCDEF";
    output += LR"(\u)";
    for (int32_t shift = 12; shift >= 0; shift -= 4)
        output += hexDigits[(unit >> shift) & 0xF];
}

void appendEscaped(std::wstring& output, const String& text)
{
    const WideText wide{text};
    const std::wstring_view units = wide.view();
    for (size_t index = 0; index < units.size(); ++index) {
        const wchar_t unit = units[index];
        switch (unit) {
        case L'\\': output += LR"(\\)"; break;
        case L'"': output += LR"(\")"; break;
        case L'\b': output += LR"(\b)"; break;
        case L'\f': output += LR"(\f)"; break;
        case L'\n': output += LR"(\n)"; break;
        case L'\r': output += LR"(\r)"; break;
        case L'\t': output += LR"(\t)"; break;
        case L'\0': appendUnitEscape(output, unit); break;
        default:
            if (isLoneSurrogate(units, index))
                appendUnitEscape(output, unit);
            else
                output += unit;
        }
    }
}

template <class... Kinds>
bool isOneOf(const IVariant* value)
{
    return (dynamicCast<Kinds>(value) || ...);
}

/// One print. Everything goes into one buffer, so no level copies the text of those below it.
class JsonWriter {
public:
    explicit JsonWriter(bool pretty) : pretty(pretty) {}

    void writeValue(const IVariant* value)
    {
        if (const auto* map = dynamicCast<CVariantMap>(value))
            writeMap(*map);
        else if (const auto* array = dynamicCast<CVariantArray>(value))
            writeArray(*array);
        else if (const auto* text = dynamicCast<CVariantString>(value))
            writeString(text->getValue());
        else if (const auto* real = dynamicCast<CVariantDouble>(value); real && !std::isfinite(real->getValue()))
            output += L"null";
        else if (real || isOneOf<CVariantInt64, CVariantBoolean, CVariantNull, CVariantInt32, CVariantUInt64>(value))
            output += WideText(value->toString()).view();
    }

    String getText() const { return output.empty() ? nullString : makeWCharString(output); }

private:
    void writeMap(const CVariantMap& map)
    {
        open(L'{');
        int32_t index = 0;
        for (const auto& [key, value] : map) {
            beginElement(index++);
            writeString(key);
            output += pretty ? L": " : L":";
            writeValue(value.get());
        }
        close(L'}');
    }

    void writeArray(const CVariantArray& array)
    {
        open(L'[');
        for (int32_t index = 0; index < array.getCount(); ++index) {
            beginElement(index);
            writeValue(array.get(index).get());
        }
        close(L']');
    }

    void writeString(const String& text)
    {
        output += L'"';
        appendEscaped(output, text);
        output += L'"';
    }

    void open(wchar_t bracket)
    {
        if (++depth > maxNestingDepth)
            throw CError(L"The variant is nested too deeply to be printed as JSON."_s);
        output += bracket;
        if (pretty)
            output += L'\n';
    }

    void beginElement(int32_t index)
    {
        if (index > 0)
            output += pretty ? L",\n" : L",";
        if (pretty)
            output.append(depth, L'\t');
    }

    void close(wchar_t bracket)
    {
        --depth;
        if (pretty)
            output.append(1, L'\n').append(depth, L'\t');
        output += bracket;
    }

    const bool pretty;
    int32_t depth = 0;
    std::wstring output;
};

} // namespace

String CJsonPrinter::printValue(const IVariant* value) const
{
    JsonWriter writer{pretty};
    writer.writeValue(value);
    return writer.getText();
}

String CJsonPrinter::escapeString(const String& text)
{
    std::wstring escaped;
    appendEscaped(escaped, text);
    return makeWCharString(escaped);
}

String printJson(const IVariant* value, bool pretty)
{
    return CJsonPrinter{pretty}.printValue(value);
}

} // namespace lumo
