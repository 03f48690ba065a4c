#include "foundation/memory/CMemoryBlock.h"

#include "foundation/memory/ByteCount.h"
#include "foundation/memory/TypedStreams.h"

#include <algorithm>
#include <cstring>

namespace lumo {
namespace {

/// The ranges may overlap, and an empty one may be null.
void moveBytes(uint8_t* destination, const void* source, int32_t count)
{
    if (count > 0)
        std::memmove(destination, source, count);
}

} // namespace

void CMemoryBlockBase::reserve(int32_t needed)
{
    if (capacity < needed)
        reallocate(needed);
}

void CMemoryBlockBase::setSize(int32_t newSize)
{
    reserve(newSize);
    size = newSize;
}

void CMemoryBlockBase::fill(uint8_t value)
{
    std::fill_n(getData(), size, value);
}

void CMemoryBlockBase::assign(const void* data, int32_t length)
{
    setSize(length);
    moveBytes(getData(), data, length);
}

int32_t CMemoryBlockBase::compare(const IMemoryBlock& other) const
{
    if (size != other.getSize())
        return size - other.getSize();
    const int order = size > 0 ? std::memcmp(getConstData(), other.getConstData(), size) : 0;
    return std::clamp(order, -1, 1);
}

bool CMemoryBlockBase::startsWith(const IMemoryBlock& other) const
{
    const uint8_t* const prefix = other.getConstData();
    return other.getSize() <= size && std::equal(prefix, prefix + other.getSize(), getConstData());
}

void CMemoryBlockBase::removeRange(int32_t offset, int32_t count)
{
    moveBytes(getData() + offset, getData() + offset + count, size - offset - count);
    size -= count;
}

void CMemoryBlockBase::appendBlock(const IMemoryBlock& other)
{
    append(other.getConstData(), other.getSize());
}

void CMemoryBlockBase::append(const void* data, int32_t length)
{
    // Growing may move the buffer, and with it a source that lies inside.
    const int32_t oldSize = size;
    const uintptr_t ownOffset = reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(getData());
    const bool isOwnData = ownOffset < static_cast<uintptr_t>(oldSize);

    setSize(checkedByteCount(int64_t{oldSize} + length));
    moveBytes(getData() + oldSize, isOwnData ? getData() + ownOffset : data, length);
}

void CMemoryBlockBase::serialize(ITypedOutStream& out) const
{
    out.writeInt32(size);
    out.write(getConstData(), size);
}

bool CMemoryBlockBase::deserialize(ITypedInStream& in)
{
    const int32_t storedSize = in.readInt32();
    if (storedSize < 0)
        return false;
    setSize(storedSize);
    in.readExact(getData(), storedSize);
    return true;
}

CMemoryBlock::CMemoryBlock(int32_t size, const void* data)
{
    setSize(std::max(size, 0));
    if (data)
        moveBytes(getData(), data, size);
}

void CMemoryBlock::reallocate(int32_t newCapacity)
{
    auto newBuffer = newCapacity > 0 ? std::make_unique_for_overwrite<uint8_t[]>(newCapacity) : nullptr;
    capacity = std::max(newCapacity, 0);
    size = std::min(size, capacity);
    moveBytes(newBuffer.get(), getData(), size);
    buffer = std::move(newBuffer);
}

P<IMemoryBlock> createMemoryBlock(int32_t size)
{
    return makeObject<CMemoryBlock>(size);
}

} // namespace lumo
