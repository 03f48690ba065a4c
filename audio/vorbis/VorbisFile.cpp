/*
 * Runs libvorbisfile on a stream object by handing the library three static callbacks whose data
 * pointer is the `VorbisFile` itself. A call such as `read` enters the library, which calls back
 * for bytes or positions; `guarded` carries these requests to `input` and turns an exception into
 * a plain failure value. Once the library has returned, `rethrowOr` passes on its result or throws
 * what `guarded` put aside in `deferred`. The tables at the end put the library's error codes into
 * words.
 */
#include "audio/vorbis/VorbisFile.h"

#include "foundation/errors/CException.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vexa::vorbis {

// The inner handler reports a `CException` and ends there. The outer one catches other exceptions,
// and also one thrown by `onStreamError` itself, which would otherwise end the program because of
// `noexcept`. Either way the callback answers `failure`.
template <class Result, class Operation>
Result VorbisFile::guarded(void* self, const wchar_t* callback, Result failure, Operation operation) noexcept
{
    auto& file = *static_cast<VorbisFile*>(self);
    try {
        try {
            return static_cast<Result>(operation(*file.input));
        } catch (const CException&) {
            file.onStreamError(callback);
        }
    } catch (...) {
        file.deferred = std::current_exception();
    }
    return failure;
}

template <class Result>
Result VorbisFile::rethrowOr(Result result)
{
    // The exchange empties `deferred` before throwing, so that one exception does not surface
    // again from the next call.
    if (deferred)
        std::rethrow_exception(std::exchange(deferred, nullptr));
    return result;
}

VorbisFile::VorbisFile(std::function<void(const wchar_t*)> onStreamError) : onStreamError(std::move(onStreamError)) {}

int VorbisFile::open(P<ISeekableInStream> stream)
{
    close();
    // The stream must be in place before the library is called, since opening already reads and
    // seeks through the callbacks.
    input = std::move(stream);
    // The null close callback leaves closing the stream to `close`. The library keeps `this`, so
    // the object must not change its address while the file is open.
    const int result = ov_open_callbacks(this, &state, nullptr, 0, {readCallback, seekHandler, nullptr, tellHandler});

    // When a chain's first link has only one page of audio, the library starts behind it.
    if (result == 0 && ov_streams(&state) > 1 && ov_pcm_tell(&state) > 0)
        ov_pcm_seek(&state, 0);
    return rethrowOr(result);
}

void VorbisFile::close()
{
    // `ov_clear` leaves the state zeroed and accepts a zeroed one, so closing twice, or before the
    // first `open`, does no harm.
    ov_clear(&state);
    if (const P<ISeekableInStream> stream = std::move(input); stream && !stream->isClosed())
        stream->close();
}

long VorbisFile::read(std::span<uint8_t> buffer)
{
    // `ov_read` insists on reporting the link's index, but `getFormat` asks for the current link
    // and needs no number.
    int link = 0;
    return rethrowOr(ov_read(&state, reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()),
                             /*bigendianp*/ 0, bytesPerSample, /*sgned*/ 1, &link));
}

int VorbisFile::seek(double seconds)
{
    return rethrowOr(ov_time_seek(&state, seconds));
}

audio::PcmFormat VorbisFile::getFormat()
{
    const vorbis_info& info = *ov_info(&state, currentLink);
    return {static_cast<int32_t>(info.rate), info.channels, bytesPerSample};
}

size_t VorbisFile::readCallback(void* destination, size_t size, size_t count, void* self)
{
    // Like `fread`, this answers in whole items, not bytes: with a size of 4 and a count of 1024
    // it asks for 4096 bytes, and 4094 received would count as 1023.
    return guarded<size_t>(self, L"readCallback", 0, [&](ISeekableInStream& input) {
        return input.readLax(destination, static_cast<int32_t>(size * count)) / size;
    });
}

int VorbisFile::seekHandler(void* self, ogg_int64_t offset, int whence)
{
    // While opening, the library tries a seek, and -1 makes it treat the stream as one that cannot
    // seek.
    return guarded<int>(self, L"seekHandler", -1, [&](ISeekableInStream& input) {
        switch (whence) {
        case SEEK_SET: input.seekFromBegin(offset); return 0;
        case SEEK_CUR: input.seekRelative(offset); return 0;
        case SEEK_END: input.seekFromEnd(offset); return 0;
        default: return -1;
        }
    });
}

long VorbisFile::tellHandler(void* self)
{
    return guarded<long>(self, L"tellHandler", -1, [](ISeekableInStream& input) { return input.getPosition(); });
}

namespace {

struct Meaning {
    long code;
    const wchar_t* text;
};

constexpr const wchar_t* readFailed = L"A read from media returned an error.";
constexpr const wchar_t* internalFault = L"Internal logic fault; indicates a bug or heap/stack corruption.";

constexpr Meaning openMeanings[] = {
    {OV_EREAD, readFailed},
    {OV_EFAULT, internalFault},
    {OV_ENOTVORBIS, L"Bitstream does not contain any Vorbis data."},
    {OV_EBADHEADER, L"Invalid Vorbis bitstream header."},
    {OV_EVERSION, L"Vorbis version mismatch."},
    {OV_EIMPL, L"The chain has more links than can be opened."},
};

// Each operation has its own table because the library gives one code different meanings:
// `OV_EINVAL` here concerns the headers, but after a seek an invalid argument.
constexpr Meaning readMeanings[] = {
    {OV_HOLE, L"indicates there was an interruption in the data. (one of: garbage between pages, loss of sync "
              L"followed by recapture, or a corrupt page)"},
    {OV_EINVAL, L"indicates the initial file headers couldn't be read or are corrupt, or that the initial open call "
                L"for vf failed."},
    {OV_EBADLINK, L"indicates that an invalid stream section was supplied to libvorbisfile, or the requested link is "
                  L"corrupt."},
};

constexpr Meaning seekMeanings[] = {
    {OV_EREAD, readFailed},
    {OV_EFAULT, internalFault},
    {OV_EINVAL, L"Invalid argument value; possibly called with an OggVorbis_File structure that isn't open."},
    {OV_EBADLINK, L"Invalid stream section supplied to libvorbisfile, or the requested link is corrupt."},
    {OV_ENOSEEK, L"Bitstream is not seekable."},
};

const wchar_t* lookUp(std::span<const Meaning> meanings, long code)
{
    const auto found = std::ranges::find(meanings, code, &Meaning::code);
    // A code without an entry, 0 included, gets the fallback text, so callers can format the
    // result without a null check.
    return found == meanings.end() ? L"Unknown error code" : found->text;
}

} // namespace

const wchar_t* describeOpenError(long code)
{
    return lookUp(openMeanings, code);
}

const wchar_t* describeReadError(long code)
{
    return lookUp(readMeanings, code);
}

const wchar_t* describeSeekError(long code)
{
    return lookUp(seekMeanings, code);
}

} // namespace vexa::vorbis
