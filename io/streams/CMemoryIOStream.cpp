/*
 * Reads and writes one growable memory block through a single position, which reads, writes and
 * seeks share. The block is the caller's own if one is given, not a copy. Public methods lock
 * `mutex` and some call each other while holding it, so it must let its holder lock it again.
 */
#include "io/streams/CMemoryIOStream.h"

#include "foundation/errors/ObjectErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace lumo {
namespace {

constexpr int64_t largestSize = std::numeric_limits<int32_t>::max();
constexpr int32_t copyBufferSize = 1024;

} // namespace

CMemoryIOStream::CMemoryIOStream(P<IMemoryBlock> content, const IURI* uri)
    : block(content ? std::move(content) : createMemoryBlock(0)), uri(cloneURI(uri))
{}

int64_t CMemoryIOStream::getPosition() const
{
    const MutexLock lock{mutex};
    return position;
}

int64_t CMemoryIOStream::getSize() const
{
    const MutexLock lock{mutex};
    return block->getSize();
}

bool CMemoryIOStream::isClosed() const
{
    const MutexLock lock{mutex};
    return closed;
}

void CMemoryIOStream::close()
{
    const MutexLock lock{mutex};
    closed = true;
}

int32_t CMemoryIOStream::readLax(void* buffer, int32_t count)
{
    const MutexLock lock{mutex};
    // Kept because `skipLax` moves the position; it also trims the count. At position 8 of 10
    // bytes, a read of 5 copies 2.
    const int32_t start = position;
    count = skipLax(count);
    if (count > 0)
        std::memcpy(buffer, block->getConstData() + start, count);
    return count;
}

int32_t CMemoryIOStream::skipLax(int32_t count)
{
    const MutexLock lock{mutex};
    requireOpen();
    // A negative count gives 0, as does a position left past the end when someone else shrank the
    // block.
    count = std::max(0, std::min(count, block->getSize() - position));
    position += count;
    return count;
}

bool CMemoryIOStream::isEndOfStream() const
{
    const MutexLock lock{mutex};
    return position >= block->getSize();
}

void CMemoryIOStream::write(const void* data, int32_t count)
{
    const MutexLock lock{mutex};
    requireOpen();
    if (count <= 0)
        return;
    // Compared by subtraction in 64 bits, so that `position + count` below cannot overflow.
    if (count > largestSize - position)
        throw std::bad_alloc();

    const int32_t end = position + count;
    if (end >= block->getCapacity()) {
        // Doubling spares many small writes a reallocation each. With size and capacity at 100, a
        // write ending at 130 reserves 200, one ending at 500 reserves 500.
        const auto doubled = static_cast<int32_t>(std::min(int64_t{2} * block->getSize(), largestSize));
        block->reserve(std::max(doubled, end));
    }
    if (end > block->getSize())
        block->setSize(end);
    std::memcpy(block->getData() + position, data, count);
    position = end;
}

void CMemoryIOStream::seekFromBegin(int64_t offset)
{
    const MutexLock lock{mutex};
    seekFrom(0, offset);
}

void CMemoryIOStream::seekFromEnd(int64_t offset)
{
    const MutexLock lock{mutex};
    seekFrom(block->getSize(), offset);
}

void CMemoryIOStream::seekRelative(int64_t offset)
{
    const MutexLock lock{mutex};
    seekFrom(position, offset);
}

// Callers hold the lock. From position 4 of 10 bytes, offsets from -4 to 6 pass; the end itself is
// a valid position.
void CMemoryIOStream::seekFrom(int32_t origin, int64_t offset)
{
    requireOpen();
    if (offset < -origin || offset > block->getSize() - origin)
        throw CInvalidArgError();
    position = static_cast<int32_t>(origin + offset);
}

void CMemoryIOStream::clear()
{
    const MutexLock lock{mutex};
    block->setSize(0);
    position = 0;
}

P<IMemoryBlock> readToEnd(IInStream& source, P<IMemoryBlock> storage)
{
    CMemoryIOStream copy{std::move(storage)};
    // Storage may arrive with a size; without this, a shorter source would leave old bytes behind
    // its own.
    copy.clear();
    copy.copyFrom(source, nullptr, copyBufferSize);
    return copy.getMemoryBlock();
}

} // namespace lumo
