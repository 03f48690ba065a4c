#include "audio/vorbis/COGGSource.h"

#include "audio/vorbis/ChannelOrder.h"
#include "foundation/errors/Errors.h"
#include "foundation/text/format/CStringFormat.h"
#include "io/streams/IStreamManager.h"

namespace vexa::vorbis {

using namespace audio;
using common::LogLevel;

namespace {

constexpr int32_t blockSize = 4096;
constexpr int maxReadsPerBlock = 10;

} // namespace

template <class... Arguments>
void COGGSource::log(LogLevel level, const String& format, const Arguments&... arguments) const
{
    context->getLogManager()->logText(level, formatString(format, arguments..., uri->toASCIIString()));
}

COGGSource::COGGSource(P<common::IVexaContext> context, const String& name, const IURI& uri, const PcmFormat& output)
    : uri(uri.clone()),
      context(std::move(context)),
      output(output),
      name(name),
      decoder([this](const wchar_t* callback) { log(LogLevel::info, L"COGGSource: %s %s"_s, callback); })
{}

COGGSource::~COGGSource()
{
    try {
        if (isOpen())
            close();
    } catch (...) {
        // Only the log's last line is lost: the members free everything.
    }
}

bool COGGSource::isOpen() const
{
    const MutexLock lock{mutex};
    return opened;
}

void COGGSource::open()
{
    const MutexLock lock{mutex};
    if (opened)
        return;

    log(LogLevel::info, L"COGGSource: trying to open %s"_s);
    if (const int result = decoder.open(getStreamManager()->openSeekableInStream(*uri, ShareKind::read))) {
        log(LogLevel::info, L"COGGSource: ov_open_callbacks returned '%d' (%s) for %s"_s, result,
            describeOpenError(result));
        close();
        return;
    }

    duration = decoder.getDuration();
    adoptFormat(decoder.getFormat(), 0.0);
    log(LogLevel::info, L"COGGSource: %s opened"_s);
    atEnd = false;
    opened = true;
}

void COGGSource::close()
{
    const MutexLock lock{mutex};
    opened = false;
    atEnd = false;
    upcoming.reset();
    converter = nullptr;
    fileFormat = {};
    decoder.close();
    log(LogLevel::info, L"COGGSource: %s closed"_s);
}

void COGGSource::seek(double seconds)
{
    if (const int result = decoder.seek(seconds)) {
        log(LogLevel::error, L"COGGSource: ov_time_seek returned '%d' (%s) for %s"_s, result,
            describeSeekError(result));
        return;
    }

    atEnd = false;
    upcoming.reset();
    if (converter)
        converter->reset(seconds);
}

P<IAudioChunk> COGGSource::getAudioChunk()
{
    if (atEnd)
        return nullptr;

    // At a very low rate one block fills many chunks. Decoding on meanwhile would pile the file up in memory.
    if (P<IAudioChunk> backlog = converter ? converter->drain() : nullptr)
        return backlog;

    if (!upcoming)
        upcoming = decodeBlock();

    // Where the format changes, or the file ends, the converter gives up the last of the old link first.
    if (P<IAudioChunk> tail = converter && upcoming->format != fileFormat ? converter->finish() : nullptr)
        return tail;

    Decoded decoded = *std::exchange(upcoming, std::nullopt);
    atEnd = !decoded.block;
    if (decoded.failure)
        throw CError(formatString(L"COGGSource: ov_read returned '%d' (%s) for %s"_s, decoded.failure,
                                  describeReadError(decoded.failure), uri->toASCIIString()));
    return atEnd ? nullptr : convert(std::move(decoded));
}

int32_t COGGSource::getChannelMask() const
{
    constexpr int32_t frontLeftAndRight = 0x3, frontCentre = 0x4;
    return getChannels() == 1 ? frontCentre : getChannels() == 2 ? frontLeftAndRight : 0;
}

COGGSource::Decoded COGGSource::decodeBlock()
{
    P<IMemoryBlock> block = context->getMemoryManager()->getBlock(blockSize);
    long result = OV_HOLE;
    for (int reads = 0; result == OV_HOLE && reads < maxReadsPerBlock; ++reads) {
        const double time = decoder.getTime();
        result = decoder.read({block->getData(), blockSize});
        if (result > 0) {
            block->setSize(result);
            return {std::move(block), decoder.getFormat(), time};
        }
        if (result < 0)
            log(LogLevel::info, L"COGGSource: ov_read returned '%d' (%s) for %s"_s, result, describeReadError(result));
    }

    // The end of the file, or a hole at the last read that a chunk may take, ends the source, and a decoder that is
    // not open (OV_EINVAL) has nothing to give. Any other error leaves the decoder where it was: a link whose set-up
    // fails answers OV_EBADLINK at every read, and ending there without a word would pass the file off as shorter
    // than it is.
    Decoded nothing;
    if (result < 0 && result != OV_HOLE && result != OV_EINVAL)
        nothing.failure = result;
    return nothing;
}

P<IAudioChunk> COGGSource::convert(Decoded decoded)
{
    if (decoded.format != fileFormat)
        adoptFormat(decoded.format, decoded.time);

    IMemoryBlock& block = *decoded.block;
    reorderChannels(samplesOf(block), fileFormat.channels);
    if (converter)
        return converter->process(block.getConstData(), block.getSize());
    return makeObject<CAudioChunk>(decoded.time, std::move(decoded.block));
}

void COGGSource::adoptFormat(const PcmFormat& format, double time)
{
    using samplerateconverter::CSampleRateConverter;

    converter =
        format == output ? nullptr : makeObject<CSampleRateConverter>(format, output, context->getMemoryManager());
    if (converter)
        converter->reset(time);
    fileFormat = format;
}

} // namespace vexa::vorbis
