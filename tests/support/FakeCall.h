#pragma once

#include <windows.h>

namespace support {

/// Lets a lambda without captures stand in for a Windows function: `table.sleep = FakeCall{[](DWORD) {}}`.
/// On 32-bit Windows the lambda alone has the wrong calling convention.
template <class Lambda>
class FakeCall {
    template <class Result, class... Arguments>
    using Function = Result WINAPI(Arguments...);

    template <class Result, class... Arguments>
    static Result WINAPI call(Arguments... arguments)
    {
        return Lambda{}(arguments...);
    }

public:
    explicit FakeCall(Lambda) {}

    template <class Result, class... Arguments>
    operator Function<Result, Arguments...>*() const
    {
        return call<Result, Arguments...>;
    }
};

} // namespace support
