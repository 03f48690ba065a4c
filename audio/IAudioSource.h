#pragma once

#include "audio/CAudioChunk.h"
#include "foundation/io/IURI.h"

namespace vexa::common {

class ISource : public virtual IBase {
public:
    virtual bool isOpen() const = 0;

    /// Throws when the resource cannot be reached. One that cannot be decoded is logged, and leaves the source closed.
    virtual void open() = 0;

    /// The source may be opened again.
    virtual void close() = 0;

    virtual void seek(double seconds) = 0;

    /// In seconds; -1 until the source has learnt it.
    virtual double getDuration() const = 0;

    virtual int32_t getPercent() const = 0;
    virtual bool isEndOfStream() const = 0;

    /// A value kept for the caller.
    virtual void setTag(double tag) = 0;
    virtual double getTag() const = 0;

    virtual P<IURI> getURI() const = 0;
    virtual bool isAvailable() const = 0;
    virtual String getName() const = 0;
};

class IAudioSource : public virtual ISource {
public:
    /// Null when the source has nothing to tell.
    virtual P<IBase> getInfo() const = 0;
    virtual void setParameter(int32_t parameter) = 0;

    /// The next chunk, which may be empty; null only at the end.
    virtual P<audio::IAudioChunk> getAudioChunk() = 0;

    // The format of the chunks
    virtual int32_t getSampleRate() const = 0;
    virtual int32_t getChannels() const = 0;
    virtual int32_t getBytesPerSample() const = 0;

    /// Windows' speaker bits for mono and stereo; 0 for more channels.
    virtual int32_t getChannelMask() const = 0;
};

} // namespace vexa::common
