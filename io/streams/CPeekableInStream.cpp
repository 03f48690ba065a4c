#include "io/streams/CPeekableInStream.h"

#include "foundation/memory/IMemoryBlock.h"
#include "foundation/sync/Signal.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace lumo {
namespace {

constexpr int64_t notFound = -1;

int64_t search(std::string_view bytes, std::string_view pattern, ISignal* cancel)
{
    if (pattern.empty())
        return notFound;
    for (size_t at = bytes.find(pattern[0]); at != bytes.npos; at = bytes.find(pattern[0], at + 1)) {
        if (bytes.substr(at).starts_with(pattern))
            return static_cast<int64_t>(at);
        if (cancel && cancel->poll())
            break;
    }
    return notFound;
}

} // namespace

int64_t CPeekableInStream::getPosition() const
{
    peekOffset = readOffset;
    return getReadPosition();
}

int64_t CPeekableInStream::getReadPosition() const
{
    return wrapped->getPosition() - static_cast<int64_t>(lookAhead.size() - peekOffset);
}

bool CPeekableInStream::isEndOfStream() const
{
    peekOffset = readOffset;
    return readOffset == lookAhead.size() && wrapped->isEndOfStream();
}

void CPeekableInStream::readExact(void* buffer, int32_t count)
{
    if (const int32_t held = consumeHeld(buffer, count); held < count)
        wrapped->readExact(static_cast<uint8_t*>(buffer) + held, count - held);
}

int32_t CPeekableInStream::read(void* buffer, int32_t count, int32_t (IInStream::*readRest)(void*, int32_t))
{
    const int32_t held = consumeHeld(buffer, count);
    return held < count ? held + (*wrapped.*readRest)(static_cast<uint8_t*>(buffer) + held, count - held) : held;
}

void CPeekableInStream::skip(int32_t count)
{
    if (const int32_t held = consumeHeld(nullptr, count); held < count)
        wrapped->skip(count - held);
}

int32_t CPeekableInStream::skip(int32_t count, int32_t (IInStream::*skipRest)(int32_t))
{
    const int32_t held = consumeHeld(nullptr, count);
    return held < count ? held + (*wrapped.*skipRest)(count - held) : held;
}

int32_t CPeekableInStream::peek(void* buffer, int32_t count)
{
    const int32_t held = peekHeld(buffer, count);
    if (held >= count)
        return held;

    auto* rest = static_cast<uint8_t*>(buffer) + held;
    const int32_t fresh = wrapped->readLax(rest, count - held);
    lookAhead.insert(lookAhead.end(), rest, rest + fresh);
    peekOffset = lookAhead.size();
    return held + fresh;
}

int64_t CPeekableInStream::find(const IMemoryBlock& pattern, int32_t maxDistance, ISignal* cancel)
{
    const auto window = std::make_unique_for_overwrite<char[]>(std::max(maxDistance, 0));
    const std::string_view bytes(window.get(), peek(window.get(), maxDistance));
    resetPeek();
    return search(bytes, std::string_view(reinterpret_cast<const char*>(pattern.getConstData()), pattern.getSize()),
                  cancel);
}

void CPeekableInStream::discardPeeked()
{
    lookAhead.clear();
    readOffset = peekOffset = 0;
}

int32_t CPeekableInStream::peekHeld(void* buffer, int32_t count)
{
    const size_t held = std::min<size_t>(std::max(count, 0), lookAhead.size() - peekOffset);
    if (buffer)
        std::copy_n(lookAhead.data() + peekOffset, held, static_cast<uint8_t*>(buffer));
    peekOffset += held;
    return static_cast<int32_t>(held);
}

int32_t CPeekableInStream::consumeHeld(void* buffer, int32_t count)
{
    resetPeek();
    const int32_t held = peekHeld(buffer, count);

    // Dropping the consumed bytes only once they are the greater part keeps the cost per byte constant.
    if (peekOffset > lookAhead.size() / 2) {
        lookAhead.erase(lookAhead.begin(), lookAhead.begin() + peekOffset);
        peekOffset = 0;
    }
    readOffset = peekOffset;
    return held;
}

} // namespace lumo
