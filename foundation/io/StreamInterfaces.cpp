#include "foundation/io/StreamInterfaces.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/sync/Signal.h"
#include "foundation/sync/Thread.h"

#include <memory>

namespace lumo {
namespace {

constexpr int32_t idleSourceSleepMillis = 100;

/// Reads the rest of the source and hands each piece, empty ones too, to `consume(data, count)`.
template <class Consume>
void pump(IInStream& source, void* buffer, int32_t bufferSize, ISignal* cancel, Consume consume)
{
    // Without room in the buffer the end would never come.
    if (bufferSize <= 0)
        throw CInvalidArgError(L"bufferSize");

    std::unique_ptr<char[]> ownBuffer;
    if (!buffer) {
        ownBuffer = std::make_unique_for_overwrite<char[]>(bufferSize);
        buffer = ownBuffer.get();
    }
    while (!source.isEndOfStream() && !(cancel && cancel->poll()))
        consume(buffer, source.readLax(buffer, bufferSize));
}

} // namespace

void IInStream::copyTo(IOutStream& target, void* buffer, int32_t bufferSize, ISignal* cancel)
{
    pump(*this, buffer, bufferSize, cancel, [&](const void* data, int32_t count) { target.write(data, count); });
}

void IOutStream::copyFrom(IInStream& source, void* buffer, int32_t bufferSize, ISignal* cancel)
{
    pump(source, buffer, bufferSize, cancel, [this](const void* data, int32_t count) {
        if (count > 0)
            write(data, count);
        else
            getThreadManager()->sleep(idleSourceSleepMillis);
    });
}

} // namespace lumo
