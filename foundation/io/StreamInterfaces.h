#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

class IMemoryBlock;
class IOutStream;
class ISignal;
class IURI;

/// What all byte streams share. Positions, sizes and counts are in bytes.
class IStreamBase : public virtual IBase {
public:
    virtual int64_t getPosition() const = 0;
    /// -1 when the stream cannot tell in advance.
    virtual int64_t getSize() const = 0;
    virtual bool isClosed() const = 0;
    /// What cannot go on afterwards raises `CStreamClosedError`.
    virtual void close() = 0;
    /// Null for a stream that was not opened by URI.
    virtual P<IURI> getURI() const = 0;
};

/// The exact operations raise `CEndOfStreamError` when they fall short; the lax ones answer how far they came.
class IInStream : public virtual IStreamBase {
public:
    /// Copies the rest of this stream, `bufferSize` bytes at a time, until `cancel` is set. A null buffer is allocated.
    virtual void copyTo(IOutStream& target, void* buffer, int32_t bufferSize, ISignal* cancel = nullptr);

    virtual void readExact(void* buffer, int32_t count) = 0;
    virtual int32_t readLax(void* buffer, int32_t count) = 0;
    virtual int32_t readAvailable(void* buffer, int32_t count) { return readLax(buffer, count); }

    virtual void skip(int32_t count) = 0;
    virtual int32_t skipLax(int32_t count) = 0;
    virtual int32_t skipAvailable(int32_t count) { return skipLax(count); }

    virtual bool isEndOfStream() const = 0;
};

class IOutStream : public virtual IStreamBase {
public:
    /// As `IInStream::copyTo`, but sleeps while a source that is not at its end has nothing to give.
    virtual void copyFrom(IInStream& source, void* buffer, int32_t bufferSize, ISignal* cancel = nullptr);

    virtual void write(const void* data, int32_t count) = 0;
    /// Answers how many bytes were written.
    virtual int32_t writeLax(const void* data, int32_t count) = 0;
    virtual void flush() = 0;
};

/// An input stream that can be written to as an `IOutStream` can.
class IIOStream : public virtual IInStream {
public:
    virtual void write(const void* data, int32_t count) = 0;
    virtual int32_t writeLax(const void* data, int32_t count) = 0;
    virtual void flush() = 0;
};

/// A place in a stream. It holds no reference to the stream, and is usable for as long as it is kept.
class IStreamMarker : public virtual IBase {
public:
    virtual void invalidate() = 0;
};

/// Adds the marker pair to a kind of stream.
template <class Stream>
class TResetable : public virtual Stream {
public:
    virtual P<IStreamMarker> mark() = 0;
    /// Raises `CCastError` for a marker of another class of stream.
    virtual void reset(const IStreamMarker& marker) = 0;
};

/// Adds seeking to a kind of resetable stream.
template <class Stream>
class TSeekable : public virtual Stream {
public:
    virtual void seekFromBegin(int64_t offset) = 0;
    /// The offset is added to the size, so places inside the stream have negative ones.
    virtual void seekFromEnd(int64_t offset) = 0;
    virtual void seekRelative(int64_t offset) = 0;
};

class IResetableStream : public TResetable<IStreamBase> {};
class IResetableInStream : public TResetable<IInStream> {};
class IResetableOutStream : public TResetable<IOutStream> {};
class IResetableIOStream : public TResetable<IIOStream> {};

class ISeekableStream : public TSeekable<IResetableStream> {};
class ISeekableInStream : public TSeekable<IResetableInStream> {};
class ISeekableOutStream : public TSeekable<IResetableOutStream> {};
class ISeekableIOStream : public TSeekable<IResetableIOStream> {};

/// Look-ahead for an input stream. Peeks follow on from each other until the stream is read, skipped or asked for its
/// position or its end; the peeked bytes then come again, from the first.
class IPeekableInStream : public virtual IBase {
public:
    /// Answers how many bytes were copied.
    virtual int32_t peek(void* buffer, int32_t count) = 0;
    /// Where the next peek starts.
    virtual int64_t getReadPosition() const = 0;
    /// The pattern's offset from there when it lies wholly within `maxDistance` bytes, else -1. Resets the peek.
    virtual int64_t find(const IMemoryBlock& pattern, int32_t maxDistance, ISignal* cancel = nullptr) = 0;
    virtual void resetPeek() = 0;
    /// Skips every byte that was looked at and not yet read.
    virtual void discardPeeked() = 0;
};

} // namespace lumo
