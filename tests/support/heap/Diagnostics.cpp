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

namespace {

bool isReadable(const void* address, std::size_t size)
{
    MEMORY_BASIC_INFORMATION region;
    constexpr DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE;
    return VirtualQuery(address, &region, sizeof region) && region.State == MEM_COMMIT && (region.Protect & readable) &&
           !(region.Protect & PAGE_GUARD) &&
           static_cast<const char*>(address) + size <= static_cast<const char*>(region.BaseAddress) + region.RegionSize;
}

// Each walk puts where the thread stands first, one byte on: like the return addresses after it, it then points just
// past the start of its instruction.
#if defined(_M_X64) || defined(__x86_64__)

/// Steps out of the innermost frame, by the unwind tables. False where the stack ends or can be followed no further.
bool stepOut(CONTEXT& context)
{
    DWORD64 imageBase = 0;
    if (const auto* function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr)) {
        void* handlerData = nullptr;
        DWORD64 establisher = 0;
        RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, const_cast<RUNTIME_FUNCTION*>(function), &context,
                         &handlerData, &establisher, nullptr);
    } else if (isReadable(reinterpret_cast<void*>(context.Rsp), sizeof(DWORD64))) {
        // A leaf function: its return address is on top of the stack.
        context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
        context.Rsp += sizeof(DWORD64);
    } else {
        return false;
    }
    return context.Rip != 0;
}

/// Follows the unwind tables.
CallStack walk(CONTEXT& context)
{
    CallStack stack{reinterpret_cast<char*>(context.Rip) + 1};
    for (std::size_t frame = 1; frame < stack.size() && stepOut(context); ++frame)
        stack[frame] = reinterpret_cast<void*>(context.Rip);
    return stack;
}

#else

/// Whether the bytes before `address` end in a call, as those before a return address do.
bool followsACall(const unsigned char* address)
{
    if (!isReadable(address - 7, 7))
        return false;
    return address[-5] == 0xE8                                       // call rel32
           || (address[-2] == 0xFF && (address[-1] & 0x38) == 0x10)  // call reg, call [reg]
           || (address[-3] == 0xFF && (address[-2] & 0x38) == 0x10)  // call [reg+disp8]
           || (address[-6] == 0xFF && (address[-5] & 0x38) == 0x10)  // call [disp32], call [reg+disp32]
           || (address[-7] == 0xFF && (address[-6] & 0x38) == 0x10); // call [reg*scale+disp32]
}

/// Whether `address` lies in the code of a module that is not Windows' own.
bool isOurCode(const void* address)
{
    MEMORY_BASIC_INFORMATION region;
    char module[MAX_PATH];
    constexpr DWORD executable = PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE;
    return VirtualQuery(address, &region, sizeof region) && (region.Protect & executable) && region.AllocationBase &&
           GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), module, MAX_PATH) &&
           !std::strstr(CharLowerA(module), "\\windows\\");
}

/// Most of the code keeps no frame pointer, and a waiting thread stands in Windows' code, so the stack is searched:
/// a word that points into our code just after a call is taken for a return address. A stale one may turn up too.
CallStack walk(CONTEXT& context)
{
    CallStack stack{reinterpret_cast<char*>(context.Eip) + 1};
    auto* word = reinterpret_cast<unsigned char* const*>(context.Esp);
    constexpr std::size_t searchedWords = 16384;
    for (std::size_t index = 1, searched = 0; index < stack.size() && searched < searchedWords; ++word, ++searched) {
        if (!isReadable(word, sizeof *word))
            break;
        if (isOurCode(*word) && followsACall(*word))
            stack[index++] = *word;
    }
    return stack;
}

#endif

} // namespace

CallStack captureCallStackOf(void* thread)
{
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL;
    return GetThreadContext(thread, &context) ? walk(context) : CallStack{};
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
