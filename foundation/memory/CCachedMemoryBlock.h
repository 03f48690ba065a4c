#pragma once

#include "foundation/memory/CMemoryBlock.h"

namespace lumo {

class CMemoryManager;

/// A block of a pool. It is either handed out, holding a reference to its manager, or lies in the free list of its
/// size class with a count of 0 and no manager. Its capacity is always `2 << sizeClass`.
class CCachedMemoryBlock final : public CMemoryBlockBase {
public:
    CCachedMemoryBlock(P<CMemoryManager> manager, int32_t size, int32_t sizeClass);
    ~CCachedMemoryBlock() override;

    /// The last release gives the block back to its manager.
    void release() const override;

    /// Raises `CCastError`, leaving the block unchanged, for a capacity beyond the pool's classes.
    void reallocate(int32_t newCapacity) override;

    int32_t getSizeClass() const { return sizeClass; }
    CCachedMemoryBlock* getNext() const { return next; }
    void setNext(CCachedMemoryBlock* block) { next = block; }
    void setManager(P<CMemoryManager> newManager);

private:
    int32_t sizeClass;
    P<CMemoryManager> manager;
    CCachedMemoryBlock* next = nullptr;
};

P<CCachedMemoryBlock> createCachedMemoryBlock(P<CMemoryManager> manager, int32_t size, int32_t sizeClass);

} // namespace lumo
