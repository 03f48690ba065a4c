#pragma once

#include "foundation/io/IURI.h"
#include "foundation/io/StreamInterfaces.h"
#include "foundation/object/CObject.h"

// Bases for streams that stand in front of another. Each passes one group of operations on unchanged.

namespace lumo {

template <class Wrapped>
class TStreamWrapper : public CObject, public virtual IStreamBase {
public:
    explicit TStreamWrapper(P<Wrapped> stream) : wrapped(std::move(stream)) {}

    int64_t getPosition() const override { return wrapped->getPosition(); }
    int64_t getSize() const override { return wrapped->getSize(); }
    bool isClosed() const override { return wrapped->isClosed(); }
    void close() override { wrapped->close(); }
    P<IURI> getURI() const override { return wrapped->getURI(); }

protected:
    const P<Wrapped> wrapped;
};

template <class Wrapped>
class TInStreamWrapper : public TStreamWrapper<Wrapped>, public virtual IInStream {
public:
    using TStreamWrapper<Wrapped>::TStreamWrapper;

    void readExact(void* buffer, int32_t count) override { this->wrapped->readExact(buffer, count); }
    int32_t readLax(void* buffer, int32_t count) override { return this->wrapped->readLax(buffer, count); }
    void skip(int32_t count) override { this->wrapped->skip(count); }
    int32_t skipLax(int32_t count) override { return this->wrapped->skipLax(count); }
    bool isEndOfStream() const override { return this->wrapped->isEndOfStream(); }
};

template <class Wrapped>
class TOutStreamWrapper : public TStreamWrapper<Wrapped>, public virtual IOutStream {
public:
    using TStreamWrapper<Wrapped>::TStreamWrapper;

    void write(const void* data, int32_t count) override { this->wrapped->write(data, count); }
    int32_t writeLax(const void* data, int32_t count) override { return this->wrapped->writeLax(data, count); }
    void flush() override { this->wrapped->flush(); }
};

/// Gives one of the wrappers above the seekable `Face`.
template <class Wrapper, class Face>
class TSeekableWrapper : public Wrapper, public virtual Face, public virtual ISeekableStream {
public:
    using Wrapper::Wrapper;

    P<IStreamMarker> mark() override { return this->wrapped->mark(); }
    void reset(const IStreamMarker& marker) override { this->wrapped->reset(marker); }
    void seekFromBegin(int64_t offset) override { this->wrapped->seekFromBegin(offset); }
    void seekFromEnd(int64_t offset) override { this->wrapped->seekFromEnd(offset); }
    void seekRelative(int64_t offset) override { this->wrapped->seekRelative(offset); }
};

} // namespace lumo
