// decode IN.ogg OUT.wav: a stand-in for the host, which pulls a file through the DLL. IN is an absolute path.
// Progress goes to the standard output, a failure to the standard error. scripts/decode runs it.

#include "foundation/errors/CException.h"
#include "io/uri/DiskPath.h"
#include "io/uri/IPathes.h"
#include "tools/Plugin.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct WavHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    uint32_t riffSize = 0;
    char waveFmt[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    uint32_t formatSize = 16;
    uint16_t pcm = 1;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t frameSize = 0;
    uint16_t bitsPerSample = 0;
    char data[4] = {'d', 'a', 't', 'a'};
    uint32_t dataSize = 0;
};
static_assert(sizeof(WavHeader) == 44);

WavHeader describe(const AudioFormat& format, uint32_t dataSize)
{
    const auto frameSize = static_cast<uint16_t>(format.channels * format.bitsPerSample / 8);
    return {.riffSize = static_cast<uint32_t>(sizeof(WavHeader) - 8 + dataSize),
            .channels = static_cast<uint16_t>(format.channels),
            .sampleRate = format.sampleRate,
            .bytesPerSecond = format.sampleRate * frameSize,
            .frameSize = frameSize,
            .bitsPerSample = static_cast<uint16_t>(format.bitsPerSample),
            .dataSize = dataSize};
}

constexpr int longestChain = 1000;

void require(bool condition, const char* problem)
{
    if (!condition)
        throw std::runtime_error(problem);
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// Opens the file by the path that the library opens it by, so that the tool reads and writes the item that the path
/// names, and refuses what the library refuses: a device such as "com1.ogg" or "nul.wav", where Windows would open the
/// device, and a name such as "m.", which Windows would read as the sibling "m". Null where it is refused or fails.
File openAsTheLibrary(const wchar_t* path, const wchar_t* mode)
{
    std::wstring diskPath;
    try {
        diskPath = lumo::win32::getDiskPath(*lumo::pathToURI(path));
    } catch (const lumo::CException&) {
        // A path that no form reaches, refused as an empty one is.
    }
    return {diskPath.empty() ? nullptr : _wfopen(diskPath.c_str(), mode), std::fclose};
}

bool isSupportedChannelCount(int channels)
{
    return (channels >= 1 && channels <= 6) || channels == 8;
}

/// What the pages of an Ogg file tell of its chain. The plug-in answers only E_FAIL when it refuses a file or a read,
/// so this tells one of its reasons.
struct Chain {
    int links = 0;
    bool hasUnsupportedChannels = false; ///< A link's Vorbis stream has a count of channels that is not mixed down.
};

/// The links of the chain, counted up to one more than `most`. Each link begins with a run of pages that begin
/// streams, and a Vorbis stream's first page begins with its identification header, which gives its channels.
Chain surveyChain(const wchar_t* path, int most)
{
    const File in = openAsTheLibrary(path, L"rb");
    constexpr unsigned char beginsStream = 0x02;
    constexpr char identification[] = "\x01vorbis";
    constexpr size_t channelsAt = 11;
    Chain chain;
    bool inRun = false;
    unsigned char header[27], lacing[255], start[channelsAt + 1];
    while (in && chain.links <= most && std::fread(header, sizeof header, 1, in.get()) == 1 &&
           std::memcmp(header, "OggS", 4) == 0 && std::fread(lacing, 1, header[26], in.get()) == header[26]) {
        const bool begins = header[5] & beginsStream;
        chain.links += begins && !inRun;
        inRun = begins;
        int64_t body = 0;
        for (int i = 0; i < header[26]; ++i)
            body += lacing[i];
        if (begins && body >= int64_t{sizeof start}) {
            if (std::fread(start, sizeof start, 1, in.get()) != 1)
                break;
            body -= sizeof start;
            if (std::memcmp(start, identification, sizeof identification - 1) == 0)
                chain.hasUnsupportedChannels |= !isSupportedChannelCount(start[channelsAt]);
        }
        if (_fseeki64(in.get(), body, SEEK_CUR) != 0)
            break;
    }
    return chain;
}

/// Why a read of a file that opened failed: the links' channels, or else damage.
const char* explainReadFailure(const wchar_t* input)
{
    return surveyChain(input, longestChain).hasUnsupportedChannels
               ? "its audio cannot be decoded (1 to 6, or 8, channels are supported)"
               : "its audio cannot be decoded, as the file is damaged";
}

void writeWav(IQXRAudioStream& stream, std::FILE* out, const wchar_t* input)
{
    const auto write = [&](const void* data, size_t size) {
        require(std::fwrite(data, 1, size, out) == size && std::fflush(out) == 0, "the WAV file cannot be written");
    };

    int64_t length = 0;
    stream.getLength(&length);
    WavHeader header;
    write(&header, sizeof header);

    std::vector<char> buffer(256 * 1024);
    AudioFormat format{};
    int64_t total = 0;
    for (uint32_t count = 1; count > 0; total += count) {
        std::printf("\r%3d%%", static_cast<int>(length > total ? 100 * total / length : 100));
        std::fflush(stdout);
        if (FAILED(stream.read(buffer.data(), static_cast<uint32_t>(buffer.size()), &count, &format)))
            throw std::runtime_error(explainReadFailure(input));
        require(total + count <= int64_t{UINT32_MAX - sizeof header}, "it is too long for a WAV file");
        write(buffer.data(), count);
    }

    header = describe(format, static_cast<uint32_t>(total));
    std::rewind(out);
    write(&header, sizeof header);
}

void decode(const wchar_t* input, const wchar_t* output)
{
    const host::Plugin plugin;
    HRESULT status;
    const host::Ref<IQXRAudioStream> stream = plugin.open(input, &status);
    require(status != QXR_E_URI_NOT_HANDLED, "the plug-in opens only names that end in .ogg");
    require(stream != nullptr || surveyChain(input, longestChain).links <= longestChain,
            "it is a chained file of more than 1000 links, which is not opened");
    require(stream != nullptr, "it is not a readable Ogg Vorbis file");

    const File out = openAsTheLibrary(output, L"wb");
    require(out != nullptr, "the WAV file cannot be created");
    writeWav(*stream, out.get(), input);
}

} // namespace

int wmain(int count, wchar_t** arguments)
try {
    require(count == 3, "usage: decode IN.ogg OUT.wav");
    decode(arguments[1], arguments[2]);
    return 0;
} catch (const std::exception& error) {
    std::fputs(error.what(), stderr);
    return 1;
}
