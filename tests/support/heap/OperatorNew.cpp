// The tests' operator new and delete. The library's array and nothrow forms call these.

#include "tests/support/AllocationCounter.h"
#include "tests/support/heap/GuardedHeap.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

constinit std::atomic<std::size_t> allocationCount;
constinit std::atomic<std::size_t> byteCount;

/// The other presets keep the heap that the product has, with its speed and its alignment.
void* allocate(std::size_t size)
{
    return BEXO_CHECKED ? support::guarded_heap::allocate(size) : std::malloc(size);
}

std::size_t release(void* memory)
{
    if (BEXO_CHECKED)
        return support::guarded_heap::release(memory);
    const std::size_t size = _msize(memory);
    std::free(memory);
    return size;
}

} // namespace

void* operator new(std::size_t size)
{
    void* memory = allocate(size);
    if (!memory)
        throw std::bad_alloc{};
    ++allocationCount;
    byteCount += size;
    return memory;
}

void operator delete(void* memory) noexcept
{
    if (memory)
        byteCount -= release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

namespace support {

AllocationCounter::AllocationCounter() : allocationsAtStart{allocationCount}, bytesAtStart{byteCount} {}

std::size_t AllocationCounter::allocations() const
{
    return allocationCount - allocationsAtStart;
}

std::ptrdiff_t AllocationCounter::liveBytes() const
{
    return static_cast<std::ptrdiff_t>(byteCount - bytesAtStart);
}

} // namespace support
