#include "foundation/memory/CMemoryManager.h"

#include "foundation/memory/CCachedMemoryBlock.h"

#include <bit>

namespace lumo {
namespace {

/// The largest class has buffers of 2^30 bytes; the next one's capacity would not fit an int32.
constexpr int32_t defaultClassCount = 30;

constexpr uint32_t smallestRequest(int32_t sizeClass)
{
    return 1u << sizeClass;
}

} // namespace

CMemoryManager::CMemoryManager(int32_t classCount) : classes(classCount) {}

CMemoryManager::~CMemoryManager()
{
    trim();
}

P<IMemoryBlock> CMemoryManager::getBlock(int32_t size)
{
    const int32_t sizeClass = static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(size))) - 1;
    if (size <= 0 || sizeClass >= std::ssize(classes))
        return createMemoryBlock(size);

    P<CCachedMemoryBlock> block = takeCached(sizeClass);
    if (!block)
        return createCachedMemoryBlock(this, size, sizeClass);
    block->setManager(this);
    block->setSize(size);
    return block;
}

void CMemoryManager::trim()
{
    for (int32_t sizeClass = 0; sizeClass < std::ssize(classes); ++sizeClass) {
        const MutexLock lock{classes[sizeClass].mutex};
        while (const CCachedMemoryBlock* block = takeCached(sizeClass))
            delete block;
    }
}

void CMemoryManager::giveBack(CCachedMemoryBlock& block)
{
    const P<CMemoryManager> keepAlive = this;
    SizeClass& home = classes[block.getSizeClass()];

    const MutexLock lock{home.mutex};
    block.setManager(nullptr);
    block.setNext(std::exchange(home.freeList, &block));
    cachedBytes += smallestRequest(block.getSizeClass());
}

CCachedMemoryBlock* CMemoryManager::takeCached(int32_t sizeClass)
{
    SizeClass& home = classes[sizeClass];

    const MutexLock lock{home.mutex};
    CCachedMemoryBlock* const block = home.freeList;
    if (block) {
        home.freeList = block->getNext();
        block->setNext(nullptr);
        cachedBytes -= smallestRequest(sizeClass);
    }
    return block;
}

P<IMemoryManager> createMemoryManager()
{
    return makeObject<CMemoryManager>(defaultClassCount);
}

} // namespace lumo
