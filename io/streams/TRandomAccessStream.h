#pragma once

#include "foundation/io/StreamInterfaces.h"
#include "foundation/object/CObject.h"
#include "foundation/object/Cast.h"
#include "io/streams/StreamErrors.h"

namespace lumo {

/// The base of a stream that has every face and can be marked by its position alone. Each `Stream` gets marker classes
/// of its own, so that it refuses the markers of the others.
template <class Stream>
class TRandomAccessStream : public CObject,
                            public virtual ISeekableIOStream,
                            public virtual ISeekableInStream,
                            public virtual ISeekableOutStream,
                            public virtual ISeekableStream {
public:
    class IMarker : public virtual IStreamMarker {
    public:
        virtual int64_t getPosition() const = 0;
    };

    class CMarker final : public CObject, public virtual IMarker {
    public:
        explicit CMarker(int64_t position) : position(position) {}
        int64_t getPosition() const override { return position; }
        void invalidate() override {}

    private:
        int64_t position;
    };

    void readExact(void* buffer, int32_t count) override { requireBytes(readLax(buffer, count), count); }

    int32_t writeLax(const void* data, int32_t count) override
    {
        self().write(data, count);
        return count;
    }

    P<IStreamMarker> mark() override
    {
        requireOpen();
        return makeObject<CMarker>(getPosition());
    }

    void reset(const IStreamMarker& marker) override
    {
        requireOpen();
        self().seekFromBegin(checkedDynamicCast<IMarker>(&marker)->getPosition());
    }

protected:
    void requireOpen() const
    {
        if (isClosed())
            throw CStreamClosedError();
    }

private:
    Stream& self() { return static_cast<Stream&>(*this); }
};

} // namespace lumo
