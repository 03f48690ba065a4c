#pragma once

#include "audio/PcmFormat.h"
#include "audio/Vexa.h"
#include "foundation/io/StreamInterfaces.h"

#include <exception>
#include <functional>
#include <span>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace vexa::vorbis {

/// libvorbisfile over one of our streams. Results are the library's own: negative for its error codes.
///
/// No exception may unwind through the library, which would leak. A stream's `CException` is reported to
/// `onStreamError`, with the name of the callback, and the library sees a failed read or seek; any other exception is
/// thrown again once the library has returned.
class VorbisFile {
public:
    explicit VorbisFile(std::function<void(const wchar_t* callback)> onStreamError);
    VorbisFile(const VorbisFile&) = delete;
    ~VorbisFile() { ov_clear(&state); }

    /// Keeps the stream until `close`, whatever the result.
    int open(P<ISeekableInStream> stream);
    void close();

    /// Decodes signed 16-bit little-endian frames of a single link. Gives the number of bytes; 0 at the end.
    long read(std::span<uint8_t> buffer);

    int seek(double seconds);

    double getTime() { return ov_time_tell(&state); }
    double getDuration() { return ov_time_total(&state, allLinks); }

    /// The format of the link last read from. The file must be open.
    audio::PcmFormat getFormat();

private:
    static constexpr int allLinks = -1;
    static constexpr int currentLink = -1;
    static constexpr int bytesPerSample = 2;

    static size_t readCallback(void* destination, size_t size, size_t count, void* self);
    static int seekHandler(void* self, ogg_int64_t offset, int whence);
    static long tellHandler(void* self);

    template <class Result, class Operation>
    static Result guarded(void* self, const wchar_t* callback, Result failure, Operation operation) noexcept;

    template <class Result>
    Result rethrowOr(Result result);

    OggVorbis_File state{};
    P<ISeekableInStream> input;
    std::function<void(const wchar_t*)> onStreamError;
    std::exception_ptr deferred;
};

// What an error code means when it comes from `open`, `read` and `seek`

const wchar_t* describeOpenError(long code);
const wchar_t* describeReadError(long code);
const wchar_t* describeSeekError(long code);

} // namespace vexa::vorbis
