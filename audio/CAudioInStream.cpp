#include "audio/CAudioInStream.h"

#include "foundation/text/format/CStringFormat.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vexa::common {

CAudioInStream::CAudioInStream(P<IVexaContext> context, P<IAudioSource> source)
    : source(source), context(std::move(context))
{
    // The length is worked out from the duration, which a source learns only by opening, and keeps when it closes.
    // Closing it again leaves a source that came closed as it was, holding no file.
    if (!source->isOpen()) {
        source->open();
        source->close();
    }
}

CAudioInStream::~CAudioInStream()
{
    try {
        if (source->isOpen())
            source->close();
    } catch (...) {
        // A destructor has nobody to tell.
    }
}

int64_t CAudioInStream::getSize() const
{
    const int64_t estimate = truncateToInt64(getChannels() * (getBytesPerSample() * (getDuration() * getSampleRate())));
    return estimate - estimate % (getChannels() * getBytesPerSample());
}

int32_t CAudioInStream::readLax(void* buffer, int32_t count)
{
    fill(count);
    const int32_t read = queue->readAvailable(buffer, count);
    position += read;
    return read;
}

int32_t CAudioInStream::skipLax(int32_t count)
{
    fill(count);
    const int32_t skipped = queue->skipAvailable(count);
    position += skipped;
    return skipped;
}

void CAudioInStream::fill(int32_t count)
{
    if (failure) {
        if (queue->getSize() == 0 && count > 0)
            std::rethrow_exception(std::exchange(failure, nullptr));
        return;
    }

    try {
        while (queue->getSize() < count && !source->isEndOfStream()) {
            if (const P<audio::IAudioChunk> chunk = source->getAudioChunk())
                queue->appendBlock(chunk->getMemoryBlock());
            else if (!source->isEndOfStream())
                context->getLogManager()->logText(
                    LogLevel::error,
                    formatString(
                        L"vexa::CAudioInStream: error in 'readLax'. Source returned NULL for getAudioChunk (%s)"_s,
                        getURI()->toASCIIString()));
        }
    } catch (...) {
        // Thrown now, the failure would take with it the bytes decoded before it, which the queue holds.
        if (queue->getSize() == 0)
            throw;
        failure = std::current_exception();
    }
}

int64_t truncateToInt64(double value)
{
    const double largest = std::nextafter(0x1p63, 0.0);
    return static_cast<int64_t>(std::clamp(value, -largest, largest));
}

} // namespace vexa::common
