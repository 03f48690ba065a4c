/*
 * Written bytes are copied into a block of their own, appended blocks are queued as they are, and
 * both are read in order of arrival. Reads and skips end in `take`, which drains the queue from
 * its head. `held` stays the sum of the queued blocks' sizes less `offset`, so whatever changes
 * the queue must change it too.
 */
#include "io/streams/CBufferedIOStream.h"

#include "io/streams/StreamErrors.h"

#include <algorithm>
#include <cstring>

namespace lumo {

void CBufferedIOStream::appendBlock(P<IMemoryBlock> block)
{
    if (const int32_t size = block->getSize(); size > 0) {
        queue.push_back(std::move(block));
        // The size was read beforehand, since the move has emptied `block` by now.
        held += size;
    }
}

void CBufferedIOStream::clear()
{
    queue.clear();
    held = 0;
    offset = 0;
}

void CBufferedIOStream::readExact(void* buffer, int32_t count)
{
    requireBytes(held, count);
    readLax(buffer, count);
}

int32_t CBufferedIOStream::take(uint8_t* destination, int32_t count)
{
    int32_t taken = 0;
    while (taken < count && !queue.empty()) {
        const IMemoryBlock& block = *queue.front();
        const int32_t available = block.getSize() - offset;
        const int32_t piece = std::min(count - taken, available);
        if (destination)
            std::memcpy(destination + taken, block.getConstData() + offset, piece);
        taken += piece;
        offset += piece;
        // With blocks of 4 and 6 bytes, a read of 7 takes 4, drops the first block, takes 3 more
        // and leaves both `offset` and `held` at 3.
        if (piece == available) {
            queue.pop_front();
            offset = 0;
        }
    }
    held -= taken;
    return taken;
}

void CBufferedIOStream::write(const void* data, int32_t count)
{
    if (count <= 0)
        return;
    if (!memoryManager)
        memoryManager = createMemoryManager();
    P<IMemoryBlock> block = memoryManager->getBlock(count);
    std::memcpy(block->getData(), data, count);
    appendBlock(std::move(block));
}

int32_t CBufferedIOStream::writeLax(const void* data, int32_t count)
{
    write(data, count);
    return count;
}

} // namespace lumo
