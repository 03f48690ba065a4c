#include "io/streams/CStringLineTokenizerEnum.h"

#include <cwchar>

namespace lumo {
namespace {

/// Moves the cursor over a line and the breaks that follow it.
std::wstring_view takeLine(const wchar_t*& cursor)
{
    constexpr const wchar_t* lineBreaks = L"\r\n";
    const std::wstring_view line{cursor, std::wcscspn(cursor, lineBreaks)};
    cursor += line.size();
    cursor += std::wcsspn(cursor, lineBreaks);
    return line;
}

} // namespace

String CStringLineTokenizerEnum::next()
{
    const std::wstring_view line = takeLine(cursor);
    return line.empty() ? nullString : makeWCharString(line);
}

int32_t CStringLineTokenizerEnum::countLines() const
{
    int32_t count = 0;
    for (const wchar_t* at = text.c_str(); *at != L'\0'; takeLine(at))
        ++count;
    return count;
}

} // namespace lumo
