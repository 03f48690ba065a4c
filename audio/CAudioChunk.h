#pragma once

#include "audio/Vexa.h"
#include "foundation/memory/IMemoryBlock.h"

namespace vexa::audio {

/// A block of PCM, in the format of the source that made it.
class IAudioChunk : public virtual ISerializable {
public:
    /// When its first frame sounds, in seconds.
    virtual double getTime() const = 0;

    virtual const uint8_t* getData() const = 0;
    virtual int32_t getSize() const = 0;

    /// The block itself, not a copy.
    virtual P<IMemoryBlock> getMemoryBlock() const = 0;
};

class CAudioChunk final : public CObject, public virtual IAudioChunk {
public:
    CAudioChunk(double seconds, P<IMemoryBlock> block) : time(seconds), data(std::move(block)) {}

    double getTime() const override { return time; }
    const uint8_t* getData() const override { return data->getConstData(); }
    int32_t getSize() const override { return data->getSize(); }
    P<IMemoryBlock> getMemoryBlock() const override { return data; }

    void serialize(ITypedOutStream& out) const override;
    bool deserialize(ITypedInStream& in) override;

private:
    double time;
    const P<IMemoryBlock> data;
};

} // namespace vexa::audio
