#pragma once

#include "audio/IAudioSource.h"
#include "audio/context/IVexaContext.h"
#include "io/streams/CBufferedIOStream.h"

#include <exception>

namespace vexa::common {

/// An audio source's PCM as one run of bytes, however the source cuts it into chunks. For one reader at a time.
class CAudioInStream final : public CObject, public virtual IInStream {
public:
    /// A source that is not open is opened and closed again, so that it learns its duration.
    CAudioInStream(P<IVexaContext> context, P<IAudioSource> source);
    ~CAudioInStream() override;

    int32_t getSampleRate() const { return source->getSampleRate(); }
    int32_t getChannels() const { return source->getChannels(); }
    int32_t getBytesPerSample() const { return source->getBytesPerSample(); }
    double getDuration() const { return source->getDuration(); }

    int64_t getPosition() const override { return position; }
    /// Worked out from the duration, in whole frames.
    int64_t getSize() const override;
    bool isClosed() const override { return !source->isOpen(); }
    void close() override { source->close(); }
    P<IURI> getURI() const override { return source->getURI(); }

    /// What the source gave before it threw comes first, with no error, however much was asked for; the failure comes
    /// at the next read, which leaves the position as it was. Nothing is lost, and the source is asked again after.
    int32_t readLax(void* buffer, int32_t count) override;
    int32_t skipLax(int32_t count) override;

    // The length is an estimate, so not even these insist on their count.
    void readExact(void* buffer, int32_t count) override { readLax(buffer, count); }
    void skip(int32_t count) override { skipLax(count); }

    /// Not before a failure that waits to be thrown.
    bool isEndOfStream() const override { return !failure && queue->getSize() == 0 && source->isEndOfStream(); }

private:
    void fill(int32_t count);

    const P<IAudioSource> source;
    const P<CBufferedIOStream> queue = makeObject<CBufferedIOStream>();
    const P<IVexaContext> context;
    int64_t position = 0;
    std::exception_ptr failure; ///< The source's, held back while the queue still has what came before it.
};

/// Truncates toward zero. A damaged file can claim any duration, so what does not fit gives the nearest that does.
int64_t truncateToInt64(double value);

} // namespace vexa::common
