#include "tests/support/heap/Diagnostics.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace support {

CallStack captureCallStack(unsigned skipped)
{
    CallStack stack{};
    CaptureStackBackTrace(skipped + 1, stack.size(), stack.data(), nullptr);
    return stack;
}

CallStack captureCallStackAt(void* instruction)
{
    std::array<void*, 48> frames{};
    CaptureStackBackTrace(0, frames.size(), frames.data(), nullptr);

    // Like the return addresses below it, the first entry points just past the start of its instruction.
    CallStack stack{static_cast<char*>(instruction) + 1};
    if (auto fault = std::ranges::find(frames, instruction); fault != frames.end())
        std::copy_n(fault + 1, std::min<std::size_t>(frames.end() - fault, stack.size()) - 1, stack.begin() + 1);
    return stack;
}

void print(const CallStack& stack)
{
    for (void* returnAddress : stack) {
        MEMORY_BASIC_INFORMATION region;
        char module[MAX_PATH];
        if (!VirtualQuery(returnAddress, &region, sizeof region) || !region.AllocationBase ||
            !GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), module, MAX_PATH))
            continue;

        // One byte back is inside the call; the return address itself may belong to the next line.
        std::fprintf(stderr, "  at %s %p\n", std::strrchr(module, '\\') + 1, static_cast<char*>(returnAddress) - 1);
    }
}

void failProcess()
{
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 1);
    __builtin_unreachable();
}

} // namespace support
