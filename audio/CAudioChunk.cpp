/*
 * Writes a chunk as its start time followed by its block, and reads both back in that order.
 */
#include "audio/CAudioChunk.h"

#include "foundation/memory/TypedStreams.h"

namespace vexa::audio {

void CAudioChunk::serialize(ITypedOutStream& out) const
{
    out.writeDouble(time);
    data->serialize(out);
}

bool CAudioChunk::deserialize(ITypedInStream& in)
{
    time = in.readDouble();
    return data->deserialize(in);
}

} // namespace vexa::audio
