#pragma once

#include "foundation/memory/ISerializable.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

/// A growable byte buffer. New bytes are never cleared, offsets and lengths are not checked, and no lock is taken.
class IMemoryBlock : public virtual ISerializable {
public:
    /// Keeps the bytes that fit. A plain block gets exactly this capacity; a pooled one gets more and never shrinks.
    virtual void reallocate(int32_t capacity) = 0;

    /// Reallocates only to grow.
    virtual void reserve(int32_t capacity) = 0;

    virtual int32_t getCapacity() const = 0;

    /// Shrinking keeps the storage.
    virtual void setSize(int32_t size) = 0;

    virtual int32_t getSize() const = 0;

    /// Sets the bytes in use, not the whole capacity.
    virtual void fill(uint8_t value) = 0;

    /// Null while the block has no storage. Good until the block reallocates.
    virtual uint8_t* getData() = 0;
    virtual const uint8_t* getConstData() const = 0;

    virtual void assign(const void* data, int32_t length) = 0;

    /// The difference of the sizes; between blocks of one size, -1, 0 or 1 by the first differing byte.
    virtual int32_t compare(const IMemoryBlock& other) const = 0;

    virtual bool startsWith(const IMemoryBlock& other) const = 0;
    virtual void removeRange(int32_t offset, int32_t count) = 0;

    /// What is appended may be this block's own bytes.
    virtual void appendBlock(const IMemoryBlock& other) = 0;
    virtual void append(const void* data, int32_t length) = 0;

    /// Makes sure that the bytes are the block's own to change.
    virtual void makeOwned() = 0;
};

/// A plain block of that size, which allocates exactly what it is asked for.
P<IMemoryBlock> createMemoryBlock(int32_t size);

} // namespace lumo
