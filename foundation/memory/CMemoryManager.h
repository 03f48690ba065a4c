#pragma once

#include "foundation/memory/IMemoryManager.h"
#include "foundation/object/CObject.h"
#include "foundation/sync/Mutex.h"

#include <atomic>
#include <vector>

namespace lumo {

class CCachedMemoryBlock;

/// Pools blocks by size class: class i serves the requests whose highest set bit is bit i. Each class has a lock of
/// its own, and no two are ever held together. The pool shrinks only when it is told to.
class CMemoryManager final : public CObject, public virtual IMemoryManager {
public:
    explicit CMemoryManager(int32_t classCount);
    ~CMemoryManager() override;

    P<IMemoryBlock> getBlock(int32_t size) override;
    void trim() override;
    uint32_t getCachedBytes() const override { return cachedBytes; }

    /// Takes a block whose count has reached 0. If the block held the last reference to the pool, both go.
    void giveBack(CCachedMemoryBlock& block);

private:
    struct SizeClass {
        P<IMutex> mutex = createMutex();
        CCachedMemoryBlock* freeList = nullptr;
    };

    /// Null when the class's free list is empty.
    CCachedMemoryBlock* takeCached(int32_t sizeClass);

    std::atomic<uint32_t> cachedBytes = 0;
    std::vector<SizeClass> classes;
};

} // namespace lumo
