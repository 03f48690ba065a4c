#pragma once

#include "audio/IAudioSource.h"
#include "audio/context/IVexaContext.h"
#include "audio/resample/CSampleRateConverter.h"
#include "audio/vorbis/VorbisFile.h"
#include "foundation/sync/Mutex.h"

#include <optional>

namespace vexa::vorbis {

/// Decodes one Ogg Vorbis file into chunks of a chosen format. The decoder's errors are logged. One in the headers
/// leaves the source closed, and holes in the data are read past. A link that cannot be decoded, once the chunks of
/// the link before it are out, is thrown as a `CError`, and ends the source: the decoder would fail there again.
///
/// The mutex guards opening and closing. Decoding and seeking are for one thread at a time.
class COGGSource final : public CObject, public virtual common::IAudioSource {
public:
    COGGSource(P<common::IVexaContext> context, const String& name, const IURI& uri, const audio::PcmFormat& output);
    ~COGGSource() override;

    bool isOpen() const override;
    void open() override;
    void close() override;
    void seek(double seconds) override;
    double getDuration() const override { return duration; }
    int32_t getPercent() const override { return 100; }
    bool isEndOfStream() const override { return atEnd; }
    void setTag(double value) override { tag = value; }
    double getTag() const override { return tag; }
    P<IURI> getURI() const override { return uri; }
    bool isAvailable() const override { return true; }
    String getName() const override { return name; }

    P<IBase> getInfo() const override { return nullptr; }
    void setParameter(int32_t) override {}

    /// Raises a `CError` for a link that cannot be decoded, and the converter's for a channel count that it cannot
    /// convert.
    P<audio::IAudioChunk> getAudioChunk() override;

    int32_t getSampleRate() const override { return output.sampleRate; }
    int32_t getChannels() const override { return output.channels; }
    int32_t getBytesPerSample() const override { return output.bytesPerSample; }
    int32_t getChannelMask() const override;

private:
    /// What one read of the decoder gave. At the end of the file, or where it cannot be decoded, it has neither block
    /// nor format.
    struct Decoded {
        P<IMemoryBlock> block;
        audio::PcmFormat format;
        double time = 0.0;
        long failure = 0; ///< The decoder's error code where the file cannot be decoded.
    };

    Decoded decodeBlock();
    P<audio::IAudioChunk> convert(Decoded decoded);
    void adoptFormat(const audio::PcmFormat& format, double time);

    /// The format's last field takes the file's URI.
    template <class... Arguments>
    void log(common::LogLevel level, const String& format, const Arguments&... arguments) const;

    const P<IURI> uri;
    const P<common::IVexaContext> context;
    const audio::PcmFormat output;
    const String name;
    const P<IMutex> mutex = createMutex();

    VorbisFile decoder;
    audio::PcmFormat fileFormat;                            ///< Each link of a chained file has its own.
    P<samplerateconverter::CSampleRateConverter> converter; ///< Null while the file's format is the output's.
    std::optional<Decoded> upcoming;                        ///< Waits while the converter ends the link before it.

    double duration = -1.0;
    double tag = 0.0;
    bool atEnd = false;
    bool opened = false;
};

} // namespace vexa::vorbis
