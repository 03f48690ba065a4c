#pragma once

#include "foundation/memory/IMemoryManager.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/StreamWrappers.h"

// The text of these streams has the standard alphabet, no padding and no line breaks, and ends with a NUL.
// Their work buffers come from the given memory manager, or from one of their own. For one thread at a time.

namespace lumo {

/// Decodes the rest of the wrapped stream, up to a NUL, on the first read. Malformed text gives bytes, not an error.
class CBase64InStream final : public TStreamWrapper<IInStream>, public virtual IInStream {
public:
    explicit CBase64InStream(P<IInStream> text, P<IMemoryManager> manager = nullptr);

    int64_t getPosition() const override { return position; }
    int64_t getSize() const override { return -1; }

    void readExact(void* buffer, int32_t count) override { requireBytes(readLax(buffer, count), count); }
    int32_t readLax(void* buffer, int32_t count) override { return deliver(static_cast<uint8_t*>(buffer), count); }
    void skip(int32_t count) override { requireBytes(skipLax(count), count); }
    int32_t skipLax(int32_t count) override { return deliver(nullptr, count); }
    bool isEndOfStream() const override { return decoded->isEndOfStream() && wrapped->isEndOfStream(); }

private:
    /// A null destination skips the bytes.
    int32_t deliver(uint8_t* destination, int32_t count);
    void refill();

    const P<IMemoryManager> memoryManager;
    P<CMemoryIOStream> decoded = makeObject<CMemoryIOStream>();
    int64_t position = 0;
};

/// Collects bytes. When it is flushed, closed or destroyed with new ones, it writes the text of all that it ever got.
class CBase64OutStream final : public TStreamWrapper<IOutStream>, public virtual IOutStream {
public:
    explicit CBase64OutStream(P<IOutStream> text, P<IMemoryManager> manager = nullptr);
    ~CBase64OutStream() override;

    void close() override;

    void write(const void* data, int32_t count) override { pending.write(data, count); }
    int32_t writeLax(const void* data, int32_t count) override { return pending.writeLax(data, count); }
    void flush() override;

private:
    bool hasUnwritten() const { return pending.getSize() > writtenSize; }

    const P<IMemoryManager> memoryManager;
    CMemoryIOStream pending;
    int32_t writtenSize = 0; ///< The pending bytes whose text the wrapped stream has.
};

} // namespace lumo
