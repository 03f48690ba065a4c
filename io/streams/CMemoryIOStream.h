#pragma once

#include "foundation/memory/IMemoryBlock.h"
#include "foundation/sync/Mutex.h"
#include "io/streams/TRandomAccessStream.h"

namespace lumo {

/// A stream over one memory block, which grows when written past its end. Any thread may use it.
/// Once closed it still tells its position, size and URI, and hands out its block.
class CMemoryIOStream final : public TRandomAccessStream<CMemoryIOStream> {
public:
    /// Shares the block, whose bytes are the content; without one the stream starts empty. Keeps a copy of the URI.
    explicit CMemoryIOStream(P<IMemoryBlock> content = nullptr, const IURI* uri = nullptr);

    int64_t getPosition() const override;
    int64_t getSize() const override;
    bool isClosed() const override;
    void close() override;
    P<IURI> getURI() const override { return uri; }

    int32_t readLax(void* buffer, int32_t count) override;
    void skip(int32_t count) override { requireBytes(skipLax(count), count); }
    int32_t skipLax(int32_t count) override;
    bool isEndOfStream() const override;

    void write(const void* data, int32_t count) override;
    void flush() override { requireOpen(); }

    /// A place outside 0 to the size raises `CInvalidArgError`.
    void seekFromBegin(int64_t offset) override;
    void seekFromEnd(int64_t offset) override;
    void seekRelative(int64_t offset) override;

    /// The block itself, not a copy.
    P<IMemoryBlock> getMemoryBlock() const { return block; }

    /// Empties the stream and keeps its capacity.
    void clear();

private:
    void seekFrom(int32_t origin, int64_t offset);

    const P<IMutex> mutex = createMutex();
    const P<IMemoryBlock> block;
    const P<IURI> uri;
    int32_t position = 0;
    bool closed = false;
};

/// Reads the rest of a stream into memory: into `storage`, whose bytes it replaces, or else into a new block.
P<IMemoryBlock> readToEnd(IInStream& source, P<IMemoryBlock> storage = nullptr);

} // namespace lumo
