/*
 * Lets a host read decoded PCM from a Vorbis file through calls that answer status codes. `open`
 * stores the URI and the audio context, and `createInStream` builds the decoding chain from them,
 * so a rewind can build it again. Reads, skips and queries all pass through `ask`, which turns a
 * missing chain or an exception into E_FAIL and the failed flag.
 */
#include "plugin/CVorbisAudioStream.h"

#include "audio/vorbis/COGGSource.h"
#include "io/uri/IPathes.h"

#include <algorithm>

using namespace vexa;

namespace {

constexpr audio::PcmFormat hostFormat{.sampleRate = 44100, .channels = 2, .bytesPerSample = 2};
// One frame is two samples of two bytes, so a second takes 44100 * 4 = 176400 bytes.
constexpr int32_t bytesPerSecond = hostFormat.sampleRate * hostFormat.getFrameSize();

} // namespace

/// Puts a question to the chain. No exception gets past this.
template <class Value, class Question>
HRESULT CVorbisAudioStream::ask(Value* out, Question question) noexcept
{
    if (!out)
        return E_INVALIDARG;
    try {
        if (inStream)
            return answer(out, question());
    } catch (...) {
    }
    // Reached when there is no chain or the question threw. A null `out` has returned before this
    // and leaves the flag alone.
    failed = true;
    return E_FAIL;
}

/// A read or a skip: the count is 0 and the format untouched unless it succeeds.
template <class Operation>
HRESULT CVorbisAudioStream::advance(uint32_t* count, AudioFormat* format, Operation operation) noexcept
{
    if (!count || !format)
        return E_INVALIDARG;

    *count = 0;
    // `ask` stores the count only after the whole lambda has returned, so the 0 above stands if
    // anything in it throws.
    return ask(count, [&] {
        const int32_t bytes = operation();
        format->channels = inStream->getChannels();
        format->bitsPerSample = inStream->getBytesPerSample() * 8;
        format->sampleRate = inStream->getSampleRate();
        return bytes;
    });
}

bool CVorbisAudioStream::open(const wchar_t* path)
{
    uri = pathToURI(path);
    context = audio::createAudioContext();
    return createInStream();
}

/// Builds a new chain, which takes the old one's place only once it is open.
bool CVorbisAudioStream::createInStream() noexcept
{
    // Set first, so that every way out but success reports failure. The old `inStream` is replaced
    // only after the new source is open, and stays usable otherwise.
    failed = true;
    try {
        const auto source = makeObject<vorbis::COGGSource>(context, L"vexa_vorbis"_s, *uri, hostFormat);
        source->open();
        if (source->isOpen()) {
            inStream = makeObject<common::CAudioInStream>(context, source);
            failed = false;
        }
    } catch (...) {
    }
    return !failed;
}

HRESULT CVorbisAudioStream::read(void* buffer, uint32_t size, uint32_t* bytesRead, AudioFormat* format)
{
    if (!buffer && size != 0)
        return E_INVALIDARG;
    // The chain counts in signed 32 bits, so a larger request is cut to 2147483647 bytes instead
    // of turning negative.
    const auto count = static_cast<int32_t>(std::min<uint32_t>(size, INT32_MAX));
    return advance(bytesRead, format, [&] { return inStream->readAvailable(buffer, count); });
}

HRESULT CVorbisAudioStream::skip(uint32_t* bytesSkipped, AudioFormat* format)
{
    return advance(bytesSkipped, format, [&] { return inStream->skipAvailable(bytesPerSecond); });
}

HRESULT CVorbisAudioStream::getDuration(int64_t* milliseconds)
{
    // Seconds become whole milliseconds, with the fraction dropped: 1.2345 gives 1234.
    return ask(milliseconds, [&] { return common::truncateToInt64(inStream->getDuration() * 1000.0); });
}

HRESULT CVorbisAudioStream::getLength(int64_t* bytes)
{
    return ask(bytes, [&] { return inStream->getSize(); });
}

HRESULT CVorbisAudioStream::isEndOfStream(int32_t* atEnd)
{
    return ask(atEnd, [&] { return inStream->isEndOfStream(); });
}
