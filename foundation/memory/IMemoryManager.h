#pragma once

#include "foundation/memory/IMemoryBlock.h"

namespace lumo {

/// A pool of memory blocks, for any thread. A block returns to it on its last release and keeps it alive until then.
class IMemoryManager : public virtual IBase {
public:
    /// A block of this size, holding whatever its last user left. A size of 0 or less gives an empty plain block.
    virtual P<IMemoryBlock> getBlock(int32_t size) = 0;

    /// Frees the blocks that lie in the pool.
    virtual void trim() = 0;

    /// Each block that lies in the pool counts as the smallest request it serves, which is half its capacity.
    virtual uint32_t getCachedBytes() const = 0;
};

/// A new pool for requests below 1 GiB; larger ones get a plain block.
P<IMemoryManager> createMemoryManager();

} // namespace lumo
