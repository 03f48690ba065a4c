#pragma once

#include "io/streams/StreamWrappers.h"

#include <cstddef>
#include <vector>

namespace lumo {

/// Adds look-ahead to any input stream. For one thread at a time.
class CPeekableInStream final : public TStreamWrapper<IInStream>,
                                public virtual IInStream,
                                public virtual IPeekableInStream {
public:
    explicit CPeekableInStream(P<IInStream> source) : TStreamWrapper(std::move(source)) {}

    int64_t getPosition() const override;

    void readExact(void* buffer, int32_t count) override;
    int32_t readLax(void* buffer, int32_t count) override { return read(buffer, count, &IInStream::readLax); }
    int32_t readAvailable(void* buffer, int32_t count) override
    {
        return read(buffer, count, &IInStream::readAvailable);
    }
    void skip(int32_t count) override;
    int32_t skipLax(int32_t count) override { return skip(count, &IInStream::skipLax); }
    int32_t skipAvailable(int32_t count) override { return skip(count, &IInStream::skipAvailable); }
    bool isEndOfStream() const override;

    int32_t peek(void* buffer, int32_t count) override;
    int64_t getReadPosition() const override;
    int64_t find(const IMemoryBlock& pattern, int32_t maxDistance, ISignal* cancel = nullptr) override;
    void resetPeek() override { peekOffset = readOffset; }
    void discardPeeked() override;

private:
    int32_t read(void* buffer, int32_t count, int32_t (IInStream::*readRest)(void*, int32_t));
    int32_t skip(int32_t count, int32_t (IInStream::*skipRest)(int32_t));

    /// These two serve what they can from the look-ahead alone. A null buffer skips the bytes.
    int32_t peekHeld(void* buffer, int32_t count);
    int32_t consumeHeld(void* buffer, int32_t count);

    std::vector<uint8_t> lookAhead; ///< Taken from the wrapped stream; keeps its capacity from peek to peek.
    size_t readOffset = 0;          ///< The first byte of it that is not consumed.
    mutable size_t peekOffset = 0;  ///< Where the next peek starts.
};

inline P<CPeekableInStream> createPeekableInStream(P<IInStream> source)
{
    return makeObject<CPeekableInStream>(std::move(source));
}

} // namespace lumo
