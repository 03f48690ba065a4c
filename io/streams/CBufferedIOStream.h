#pragma once

#include "foundation/io/IURI.h"
#include "foundation/io/StreamInterfaces.h"
#include "foundation/memory/IMemoryManager.h"
#include "foundation/object/CObject.h"

#include <deque>

namespace lumo {

/// A queue of memory blocks that is read as one run of bytes. For one thread at a time.
/// Closing is the producer's way to say that it is done: everything keeps working afterwards.
class CBufferedIOStream final : public CObject, public virtual IInStream, public virtual IOutStream {
public:
    /// Queues the block itself, which its owner must then leave unchanged. An empty one is ignored.
    void appendBlock(P<IMemoryBlock> block);
    void clear();

    int64_t getPosition() const override { return 0; }
    /// The bytes not yet read.
    int64_t getSize() const override { return held; }
    bool isClosed() const override { return closed; }
    void close() override { closed = true; }
    P<IURI> getURI() const override { return nullptr; }

    /// The exact forms take nothing when they fail.
    void readExact(void* buffer, int32_t count) override;
    int32_t readLax(void* buffer, int32_t count) override { return take(static_cast<uint8_t*>(buffer), count); }
    void skip(int32_t count) override { readExact(nullptr, count); }
    int32_t skipLax(int32_t count) override { return take(nullptr, count); }
    /// True once closed, whatever is still queued.
    bool isEndOfStream() const override { return closed; }

    void write(const void* data, int32_t count) override;
    int32_t writeLax(const void* data, int32_t count) override;
    void flush() override {}

private:
    /// Takes up to `count` bytes from the head of the queue; a null destination drops them.
    int32_t take(uint8_t* destination, int32_t count);

    P<IMemoryManager> memoryManager; ///< Made by the first write: a queue that is only appended to needs none.
    std::deque<P<IMemoryBlock>> queue;
    int64_t held = 0;
    int32_t offset = 0; ///< The bytes of the first block that have been read.
    bool closed = false;
};

} // namespace lumo
