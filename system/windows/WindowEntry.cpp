#include "system/windows/WindowEntry.h"

#include "foundation/errors/Win32Error.h"
#include "foundation/win32/Library.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace lumo::win32 {

/// In the page after the instructions, which stays writable.
struct WindowEntry::Shared {
    volatile LONG holds;            ///< This object's, each window's and each call's.
    volatile LONG calls;            ///< Of the procedure, under way.
    WNDPROC volatile procedure;     ///< Null once closed.
    WNDPROC defaultProcedure;       ///< Called once closed.
    decltype(&VirtualFree) release; ///< Frees the pages.
};

namespace {

constexpr size_t pageSize = 4096;

/// Writes machine code, an instruction at a time.
class Code {
public:
    explicit Code(BYTE* start) : at(start) {}

    Code& operator()(std::initializer_list<BYTE> bytes)
    {
        for (const BYTE byte : bytes)
            *at++ = byte;
        return *this;
    }

    /// The address that ends an instruction: absolute on x86, relative to the next instruction on x86-64.
    Code& operator()(const volatile void* target)
    {
#ifdef _WIN64
        const auto operand = static_cast<int32_t>(reinterpret_cast<const volatile BYTE*>(target) - (at + 4));
#else
        const auto operand = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target));
#endif
        std::memcpy(at, &operand, sizeof operand);
        at += sizeof operand;
        return *this;
    }

    /// A short jump, aimed by `land` where it goes.
    BYTE* jump(BYTE opcode)
    {
        *at++ = opcode;
        return at++;
    }

    void land(BYTE* jump) const
    {
        *jump = static_cast<BYTE>(at - (jump + 1));
    }

private:
    BYTE* at;
};

constexpr BYTE jz = 0x74, jnz = 0x75, jmp = 0xEB;

#ifdef _WIN64
// The arguments come in rcx, rdx, r8 and r9, and the caller leaves room above the return address to keep them in.
constexpr BYTE messageAt = 16; // rdx's room, where the entry keeps the message
constexpr std::initializer_list<BYTE> loadProcedure = {0x48, 0x8B, 0x05}, testProcedure = {0x48, 0x85, 0xC0};
constexpr std::initializer_list<BYTE> giveRoom = {0x48, 0x83, 0xEC, 0x28}; // sub rsp, 40: the callee's, and alignment
constexpr std::initializer_list<BYTE> takeRoom = {0x48, 0x83, 0xC4, 0x28}; // add rsp, 40
constexpr std::initializer_list<BYTE> returnToCaller = {0xC3};             // ret
#else
// The arguments are on the stack above the return address, and the callee takes them off.
constexpr BYTE messageAt = 8;
constexpr std::initializer_list<BYTE> loadProcedure = {0xA1}, testProcedure = {0x85, 0xC0};
constexpr std::initializer_list<BYTE> returnToCaller = {0xC2, 0x10, 0x00}; // ret 16
#endif

/// Has `call` write a call, which gets the entry's own four arguments.
template <class Call>
void callOnward(Code& code, Call call)
{
#ifdef _WIN64
    code(giveRoom);
    call();
    code(takeRoom);
#else
    for (int argument = 0; argument < 4; ++argument)
        code({0xFF, 0x74, 0x24, 0x10}); // push dword [esp+16]: the four arguments again, last first
    call();
#endif
}

void writeEntry(BYTE* start, WindowEntry::Shared& shared)
{
    Code code{start};
    const auto increment = [&](volatile LONG& count) { code({0xF0, 0xFF, 0x05})(&count); }; // lock inc dword [count]
    const auto decrement = [&](volatile LONG& count) { code({0xF0, 0xFF, 0x0D})(&count); }; // lock dec dword [count]

#ifdef _WIN64
    code({0x89, 0x54, 0x24, messageAt}); // mov [rsp+16], edx: the message, for after the call
#endif
    increment(shared.holds);
    increment(shared.calls);
    code(loadProcedure)(&shared.procedure); // mov eax (rax), [procedure]
    code(testProcedure);                    // test eax (rax), eax (rax)
    BYTE* const closed = code.jump(jz);
    callOnward(code, [&] { code({0xFF, 0xD0}); }); // call eax (rax)
    decrement(shared.calls);
    BYTE* const called = code.jump(jmp);

    code.land(closed);
    decrement(shared.calls);
    callOnward(code, [&] { code({0xFF, 0x15})(&shared.defaultProcedure); }); // call [defaultProcedure]
    code.land(called);
    code({0x81, 0x7C, 0x24, messageAt, WM_NCDESTROY, 0, 0, 0}); // cmp dword [esp+messageAt], WM_NCDESTROY
    BYTE* const stays = code.jump(jnz);
    decrement(shared.holds); // the window's
    code.land(stays);
    decrement(shared.holds); // the call's
    BYTE* const last = code.jump(jz);
    code(returnToCaller);

    // VirtualFree(start, 0, MEM_RELEASE) returns to our caller in our place.
    code.land(last);
#ifdef _WIN64
    code({0x48, 0x8D, 0x0D})(start);            // lea rcx, [start]
    code({0x31, 0xD2});                         // xor edx, edx
    code({0x41, 0xB8, 0x00, 0x80, 0x00, 0x00}); // mov r8d, MEM_RELEASE
#else
    // It takes three arguments where we were given four, so the return address moves up one.
    code({0x8B, 0x04, 0x24});                               // mov eax, [esp]
    code({0x89, 0x44, 0x24, 0x04});                         // mov [esp+4], eax
    code({0xC7, 0x44, 0x24, 0x08})(start);                  // mov dword [esp+8], start
    code({0xC7, 0x44, 0x24, 0x0C, 0x00, 0x00, 0x00, 0x00}); // mov dword [esp+12], 0
    code({0xC7, 0x44, 0x24, 0x10, 0x00, 0x80, 0x00, 0x00}); // mov dword [esp+16], MEM_RELEASE
    code({0x83, 0xC4, 0x04});                               // add esp, 4
#endif
    code({0xFF, 0x25})(&shared.release); // jmp [release]
}

} // namespace

WindowEntry::WindowEntry(WNDPROC defaultProcedure)
    : pages(VirtualAlloc(nullptr, 2 * pageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
{
    if (!pages)
        throwWin32Error(GetLastError());

    Shared& entry = shared();
    entry.holds = 1;
    entry.defaultProcedure = defaultProcedure;
    // Not the import stub, which goes with the image.
    entry.release = findKernelFunction<std::remove_pointer_t<decltype(&VirtualFree)>>("VirtualFree");
    auto* const code = static_cast<BYTE*>(pages);
    writeEntry(code, entry);
    DWORD previous = 0;
    VirtualProtect(code, pageSize, PAGE_EXECUTE_READ, &previous);
    FlushInstructionCache(GetCurrentProcess(), code, pageSize);
}

WindowEntry::~WindowEntry()
{
    if (InterlockedDecrement(&shared().holds) == 0)
        VirtualFree(pages, 0, MEM_RELEASE);
}

WNDPROC WindowEntry::admit(WNDPROC procedure)
{
    if (!isClosed)
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&shared().procedure),
                                   reinterpret_cast<void*>(procedure));
    InterlockedIncrement(&shared().holds);
    return get();
}

void WindowEntry::close()
{
    isClosed = true;
    // An exchange and a locked increment order each other: either a call sees the entry closed, or this sees it
    // counted.
    InterlockedExchangePointer(reinterpret_cast<void* volatile*>(&shared().procedure), nullptr);
    while (InterlockedCompareExchange(&shared().calls, 0, 0) != 0)
        Sleep(1);
}

WindowEntry::Shared& WindowEntry::shared() const
{
    return *reinterpret_cast<Shared*>(static_cast<BYTE*>(pages) + pageSize);
}

} // namespace lumo::win32
