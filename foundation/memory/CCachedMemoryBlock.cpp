#include "foundation/memory/CCachedMemoryBlock.h"

#include "foundation/memory/CMemoryManager.h"
#include "foundation/object/Cast.h"

#include <algorithm>

namespace lumo {

CCachedMemoryBlock::CCachedMemoryBlock(P<CMemoryManager> manager, int32_t size, int32_t sizeClass)
    : sizeClass(sizeClass), manager(std::move(manager))
{
    capacity = 2 << sizeClass;
    buffer = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    this->size = size;
}

CCachedMemoryBlock::~CCachedMemoryBlock() = default;

void CCachedMemoryBlock::release() const
{
    if (interlockedDecrementNonZero(&referenceCount))
        return;
    if (manager) {
        manager->giveBack(const_cast<CCachedMemoryBlock&>(*this));
    } else {
        // Outside a pool it goes as any object does, safe from references that its destructor takes.
        interlockedIncrement(&referenceCount);
        CMemoryBlockBase::release();
    }
}

void CCachedMemoryBlock::reallocate(int32_t newCapacity)
{
    if (newCapacity > capacity) {
        // Trade buffers with a block of the class that is needed; that block takes the old buffer back to the pool.
        const P<CCachedMemoryBlock> other = checkedDynamicCast<CCachedMemoryBlock>(manager->getBlock(newCapacity));
        other->assign(getData(), size);
        std::swap(buffer, other->buffer);
        std::swap(capacity, other->capacity);
        std::swap(sizeClass, other->sizeClass);
    }
    size = std::min(size, std::max(newCapacity, 0));
}

void CCachedMemoryBlock::setManager(P<CMemoryManager> newManager)
{
    manager = std::move(newManager);
}

P<CCachedMemoryBlock> createCachedMemoryBlock(P<CMemoryManager> manager, int32_t size, int32_t sizeClass)
{
    return makeObject<CCachedMemoryBlock>(std::move(manager), size, sizeClass);
}

} // namespace lumo
