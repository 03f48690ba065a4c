#pragma once

#include <cstdint>
#include <string>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

struct SwrContext;

namespace bench {

/// The least that a program must do to get 44100 Hz out of a stereo file with the plug-in's two libraries.
class BareDecoder {
public:
    explicit BareDecoder(const std::wstring& path);
    BareDecoder(const BareDecoder&) = delete;
    ~BareDecoder();

    /// Decodes at least this many bytes, unless the file ends first.
    void read(int64_t wanted);

private:
    OggVorbis_File file;
    SwrContext* resampler = nullptr;
};

} // namespace bench
