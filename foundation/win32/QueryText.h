#pragma once

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

namespace lumo::win32 {

/// Calls `query(buffer, capacity)` with a buffer that grows until the text fits. The query answers as `GetTempPathW`
/// and its many relatives do: 0 for failure, less than the capacity when the terminated text is in the buffer, and
/// otherwise the capacity that it needs. After a failure `GetLastError` tells why.
template <class Query>
std::optional<std::wstring> queryText(Query query)
{
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const auto capacity = static_cast<DWORD>(text.size());
        const DWORD answer = query(text.data(), capacity);
        if (answer == 0) {
            const DWORD error = GetLastError();
            std::wstring{}.swap(text);
            SetLastError(error);
            return std::nullopt;
        }
        if (answer < capacity) {
            text.resize(std::wcslen(text.c_str()));
            return text;
        }
        text.resize(std::max(answer + 1, capacity * 2));
    }
}

} // namespace lumo::win32
