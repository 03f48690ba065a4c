#pragma once

#include "foundation/memory/IMemoryBlock.h"
#include "foundation/object/CObject.h"

#include <memory>

namespace lumo {

/// Everything a block does, except finding its storage.
class CMemoryBlockBase : public CObject, public virtual IMemoryBlock {
public:
    void reserve(int32_t needed) override;
    int32_t getCapacity() const override { return capacity; }
    void setSize(int32_t newSize) override;
    int32_t getSize() const override { return size; }
    void fill(uint8_t value) override;
    uint8_t* getData() override { return buffer.get(); }
    const uint8_t* getConstData() const override { return buffer.get(); }
    void assign(const void* data, int32_t length) override;
    int32_t compare(const IMemoryBlock& other) const override;
    bool startsWith(const IMemoryBlock& other) const override;
    void removeRange(int32_t offset, int32_t count) override;
    void appendBlock(const IMemoryBlock& other) override;
    void append(const void* data, int32_t length) override;

    /// Neither kind of block ever borrows its buffer.
    void makeOwned() override {}

    void serialize(ITypedOutStream& out) const override;
    bool deserialize(ITypedInStream& in) override;

protected:
    std::unique_ptr<uint8_t[]> buffer;
    int32_t capacity = 0;
    int32_t size = 0;
};

/// A block that allocates exactly what it is asked for, so every append copies all of it.
class CMemoryBlock final : public CMemoryBlockBase {
public:
    /// Copies `size` bytes of `data`, if given.
    explicit CMemoryBlock(int32_t size = 0, const void* data = nullptr);

    void reallocate(int32_t newCapacity) override;
};

} // namespace lumo
