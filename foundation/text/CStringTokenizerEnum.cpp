/*
 * Cuts tokens from the front of a wide view that shrinks until nothing is left.
 */
#include "foundation/text/CStringTokenizerEnum.h"

#include <algorithm>

namespace lumo {

CStringTokenizerEnum::CStringTokenizerEnum(const String& text, wchar_t delimiter)
    : delimiter(delimiter), text(text), rest(this->text.c_str())
{}

String CStringTokenizerEnum::next()
{
    const std::wstring_view token = rest.substr(0, rest.find(delimiter));
    // The last token has no delimiter behind it, so the minimum keeps the removal within the view.
    rest.remove_prefix(std::min(token.size() + 1, rest.size()));
    return token.empty() ? nullString : makeWCharString(token);
}

} // namespace lumo
