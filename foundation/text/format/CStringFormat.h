#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/FormatField.h"

#include <concepts>
#include <string>
#include <string_view>

namespace lumo {

/// The printf-like formatter. Push one argument for each field, and one integer before it for each "*", then read
/// the result. The push fixes an argument's type, so length modifiers have no effect; nor has any locale.
/// A bad field, and a push that doesn't fit its field, raise `CInvalidArgError`.
/// The result is UTF-16, or UTF-8 where it holds a surrogate; what neither can hold is dropped, and widths count what
/// is written.
class CStringFormat final : public CObject {
public:
    explicit CStringFormat(const String& format);

    /// Fits "*" and the integer, floating and character fields. `isSigned` decides the sign even for "%u".
    CStringFormat& doInt(int64_t value, bool isSigned);

    CStringFormat& doDouble(double value);
    CStringFormat& doString(const String& value);

    /// Fits "*" and the character and integer fields.
    CStringFormat& doChar(uint32_t codePoint);

    /// Pushes a value as its C++ type suggests. An enumeration goes as its number.
    template <class T>
    CStringFormat& push(const T& value)
    {
        if constexpr (std::same_as<T, char>)
            return doChar(static_cast<unsigned char>(value));
        else if constexpr (std::same_as<T, wchar_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>)
            return doChar(value);
        else if constexpr (std::integral<T>)
            return doInt(static_cast<int64_t>(value), std::is_signed_v<T>);
        else if constexpr (std::is_enum_v<T>)
            return push(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::floating_point<T>)
            return doDouble(value);
        else
            return doString(String(value));
    }

    /// Raises `CInvalidObjectStateError` while a field waits for its argument.
    String getResult() const;
    String toString() const override { return getResult(); }

private:
    void goToNextFormatField();
    void parseField();
    void parseFlags();
    int32_t parseSize(bool& fromArgument);
    bool skip(std::u32string_view text);

    bool isStarPending() const { return field.widthFromArgument || field.precisionFromArgument; }
    void serveStar(int64_t value);
    void expectField(FieldKind kind, const wchar_t* method) const;
    CStringFormat& completeField(std::string_view text);
    [[noreturn]] void fail(const wchar_t* method, const wchar_t* problem) const;

    std::u32string format;
    std::u32string_view rest; ///< What follows the pending field in `format`.
    FormatField field;
    std::u32string result;
};

/// `formatString(L"%s: %08X", name, code)`: see `CStringFormat` and its `push`.
template <class... Arguments>
String formatString(const String& format, const Arguments&... arguments)
{
    CStringFormat formatter{format};
    (formatter.push(arguments), ...);
    return formatter.getResult();
}

} // namespace lumo
