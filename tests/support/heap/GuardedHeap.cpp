#include "tests/support/heap/GuardedHeap.h"

#include "tests/support/heap/Diagnostics.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <span>

// All state here is initialised at compile time and has no destructor: the heap is in use before and after main.

namespace support::guarded_heap {
namespace {

constexpr std::size_t alignment = 16;

/// As pointers these are invalid, so following one out of uninitialised or freed memory crashes.
constexpr std::byte freshByte{0xCD};
constexpr std::byte freedByte{0xDD};
constexpr std::byte guardByte{0xFD};

bool isFilledWith(std::span<const std::byte> bytes, std::byte value)
{
    return bytes.empty() || (bytes[0] == value && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

/// Precedes the caller's bytes, which are followed by `tailSize` guard bytes.
struct alignas(alignment) Block {
    enum class State : std::uint64_t { Live = 0xFDFD'FDFD'FDFD'FDFD, Freed = 0xDDDD'DDDD'DDDD'DDDD };

    Block* previous;
    Block* next;
    const char* owner;
    std::size_t size;
    std::size_t tailSize;
    CallStack origin;
    State state; // last, to serve as the front guard

    std::byte* data() { return reinterpret_cast<std::byte*>(this + 1); }
    std::span<std::byte> tail() { return {data() + size, tailSize}; }

    /// Only the start of a huge block is filled, so that reserving much and using little stays cheap.
    std::span<std::byte> filledPart() { return {data(), std::min<std::size_t>(size, 64 * 1024)}; }
};

void describe(const char* fault, const Block& block)
{
    std::fprintf(stderr, "%s: a block of %zu bytes, allocated %s%s\n", fault, block.size,
                 block.owner ? "by " : "outside the tests", block.owner ? block.owner : "");
    print(block.origin);
}

[[noreturn]] void failHere()
{
    std::fputs("noticed\n", stderr);
    print(captureCallStack(1));
    failProcess();
}

[[noreturn]] void fail(const char* fault, const Block& block)
{
    describe(fault, block);
    failHere();
}

/// Pages for one block each, with an inaccessible page after every one.
class GuardedPages {
public:
    /// Memory that ends where its page does; null if it is too large or the next slot is still taken.
    void* allocate(std::size_t size)
    {
        if (!start)
            start = static_cast<std::byte*>(VirtualAlloc(nullptr, slotCount * slotSize, MEM_RESERVE, PAGE_NOACCESS));
        if (!start || size > pageSize)
            return nullptr;

        // Going round in order leaves a freed page inaccessible for as long as possible.
        const std::size_t slot = nextSlot++ % slotCount;
        if (taken[slot] || !VirtualAlloc(page(slot), pageSize, MEM_COMMIT, PAGE_READWRITE))
            return nullptr;
        taken[slot] = true;
        return page(slot) + pageSize - size;
    }

    void release(void* memory)
    {
        const std::size_t slot = offsetOf(memory) / slotSize;
        VirtualFree(page(slot), pageSize, MEM_DECOMMIT);
        taken[slot] = false;
    }

    bool contains(const void* address) const { return start && offsetOf(address) < slotCount * slotSize; }
    bool isInGuardPage(const void* address) const { return offsetOf(address) % slotSize >= pageSize; }

private:
    static constexpr std::size_t pageSize = 4096;
    static constexpr std::size_t slotSize = 2 * pageSize;
    static constexpr std::size_t slotCount = 8192;

    std::byte* page(std::size_t slot) const { return start + slot * slotSize; }
    std::size_t offsetOf(const void* address) const { return std::uintptr_t(address) - std::uintptr_t(start); }

    std::byte* start = nullptr;
    std::size_t nextSlot = 0;
    bool taken[slotCount] = {};
};

/// Freed blocks, oldest first, kept poisoned to see whether anyone still writes to them.
class Quarantine {
public:
    void add(Block& block)
    {
        while (count == capacity || (count > 0 && bytes + block.size > byteLimit))
            releaseOldest();
        block.state = Block::State::Freed;
        std::ranges::fill(block.filledPart(), freedByte);
        blocks[(oldest + count++) % capacity] = &block;
        bytes += block.size;
    }

    void drain()
    {
        while (count > 0)
            releaseOldest();
    }

private:
    static constexpr std::size_t capacity = 8192;
    static constexpr std::size_t byteLimit = 8 * 1024 * 1024;

    void releaseOldest()
    {
        Block* block = blocks[oldest++ % capacity];
        if (!isFilledWith(block->filledPart(), freedByte))
            fail("write after free", *block);
        --count;
        bytes -= block->size;
        std::free(block);
    }

    Block* blocks[capacity] = {};
    std::size_t oldest = 0;
    std::size_t count = 0;
    std::size_t bytes = 0;
};

class LiveBlocks {
public:
    void add(Block& block)
    {
        block.previous = newestBlock;
        if (newestBlock)
            newestBlock->next = &block;
        newestBlock = &block;
    }

    void remove(Block& block)
    {
        if (block.previous)
            block.previous->next = block.next;
        (block.next ? block.next->previous : newestBlock) = block.previous;
    }

    const Block* newest() const { return newestBlock; }

private:
    Block* newestBlock = nullptr;
};

class Lock {
public:
    void lock() { AcquireSRWLockExclusive(&slimLock); }
    void unlock() { ReleaseSRWLockExclusive(&slimLock); }

private:
    SRWLOCK slimLock = SRWLOCK_INIT;
};

constexpr unsigned pagesPerOwner = 2000;

constinit Lock heapLock;
constinit GuardedPages pages;
constinit Quarantine quarantine;
constinit LiveBlocks liveBlocks;
constinit const char* currentOwner = nullptr;
constinit unsigned pagesLeft = 0;

Block* allocateOnPage(std::size_t size)
{
    if (pagesLeft == 0)
        return nullptr;
    --pagesLeft;

    const std::size_t tailSize = -size % alignment;
    void* memory = pages.allocate(sizeof(Block) + size + tailSize);
    if (!memory)
        return nullptr;
    return new (memory) Block{nullptr, nullptr, currentOwner, size, tailSize, captureCallStack(), Block::State::Live};
}

/// Without its origin: walking the stack costs many times what the rest does.
Block* allocateOnHeap(std::size_t size)
{
    void* memory = std::malloc(sizeof(Block) + size + alignment);
    if (!memory)
        return nullptr;
    return new (memory) Block{nullptr, nullptr, currentOwner, size, alignment, {}, Block::State::Live};
}

void checkGuards(Block& block)
{
    if (block.state == Block::State::Freed)
        fail("double free", block);
    if (block.state != Block::State::Live) {
        std::fputs("heap underrun, or delete of memory that new did not return\n", stderr);
        failHere();
    }
    if (!isFilledWith(block.tail(), guardByte))
        fail("heap overrun", block);
}

/// Describes the oldest `described` leaks, which tend to be the ones that hold the others.
std::size_t countLeaks(std::size_t described)
{
    std::lock_guard guard{heapLock};
    const Block* oldest = liveBlocks.newest();
    while (oldest && oldest->previous)
        oldest = oldest->previous;

    std::size_t count = 0;
    for (const Block* block = oldest; block; block = block->next)
        if (block->owner && count++ < described)
            describe("leak", *block);
    return count;
}

void checkAtExit()
{
    checkFreedBlocks();

    // A thread that has done its work may still be letting go of its state.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (countLeaks(0) == 0)
            return;
        Sleep(10);
    }
    std::fprintf(stderr, "leaked blocks: %zu\n", countLeaks(5));
    failProcess();
}

/// Registered before any static object is made, so it runs after the last is destroyed.
[[gnu::constructor(101)]] void registerCheckAtExit()
{
    std::atexit(checkAtExit);
}

} // namespace

void* allocate(std::size_t size) noexcept
{
    if (size > PTRDIFF_MAX)
        return nullptr;

    std::lock_guard guard{heapLock};
    Block* block = allocateOnPage(size);
    if (!block)
        block = allocateOnHeap(size);
    if (!block)
        return nullptr;

    std::ranges::fill(block->filledPart(), freshByte);
    std::ranges::fill(block->tail(), guardByte);
    liveBlocks.add(*block);
    return block->data();
}

std::size_t release(void* memory) noexcept
{
    std::lock_guard guard{heapLock};
    Block& block = static_cast<Block*>(memory)[-1];
    checkGuards(block);
    liveBlocks.remove(block);

    const std::size_t size = block.size;
    if (pages.contains(&block))
        pages.release(&block);
    else
        quarantine.add(block);
    return size;
}

void setOwner(const char* owner) noexcept
{
    std::lock_guard guard{heapLock};
    currentOwner = owner;
    pagesLeft = owner ? pagesPerOwner : 0;
}

void checkFreedBlocks() noexcept
{
    std::lock_guard guard{heapLock};
    quarantine.drain();
}

const char* explainFault(const void* address) noexcept
{
    if (!pages.contains(address))
        return nullptr;
    return pages.isInGuardPage(address) ? "heap overrun" : "use after free";
}

} // namespace support::guarded_heap
