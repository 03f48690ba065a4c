// What a host needs to use bexoVorbis.dll. This header stands alone.
//
// The interfaces follow COM's conventions, though nothing needs COM: they derive from IUnknown, use __stdcall and
// answer an HRESULT. The host may be built by any compiler, so the order of the operations is fixed for good.
// A required pointer that is null gets E_INVALIDARG. Release answers 0 when the object is gone and otherwise 1.

#pragma once

#include <stdint.h>
#include <unknwn.h>

/// From `IQXRAudioSource::open`: the URI does not begin with "file:" or does not end in ".ogg".
const HRESULT QXR_E_URI_NOT_HANDLED = static_cast<HRESULT>(0x80044242);

const IID IID_IQXRAudioSource = {0x79B7606B, 0x1E60, 0x4BE7, {0xAC, 0xCD, 0x1D, 0x2D, 0x3C, 0x01, 0x78, 0xA8}};
const IID IID_IQXRFileTypeSet = {0xB713C852, 0xDFAB, 0x4B74, {0x9F, 0x82, 0x4B, 0x4E, 0x6A, 0xF4, 0x40, 0x40}};
const IID IID_IQXRFileType = {0xE7E27666, 0x421A, 0x4191, {0x84, 0xE9, 0x6D, 0x24, 0x01, 0xE8, 0xBD, 0x13}};
const IID IID_IQXRAudioStream = {0x23800105, 0x7C05, 0x4727, {0xB7, 0x52, 0xFE, 0x18, 0xCF, 0xF3, 0xC5, 0x54}};

/// Where a name goes. A name getter that is given no record writes the name's size in bytes, terminator included;
/// given a record, it copies that many bytes and leaves the size alone.
struct NameBuffer {
    wchar_t* text;
};

/// Always 2, 16 and 44100. The samples are signed, little-endian and interleaved.
struct AudioFormat {
    uint32_t channels;
    uint32_t bitsPerSample;
    uint32_t sampleRate;
};

/// One open file, for one thread at a time. An operation that answers E_FAIL also sets the failed flag.
struct IQXRAudioStream : IUnknown {
    /// Reads less than `size` only at the end, where it answers S_OK and 0 bytes, and before a part that cannot be
    /// decoded, where the next read answers E_FAIL.
    virtual HRESULT __stdcall read(void* buffer, uint32_t size, uint32_t* bytesRead, AudioFormat* format) = 0;

    /// Passes over one second, or what is left of it.
    virtual HRESULT __stdcall skip(uint32_t* bytesSkipped, AudioFormat* format) = 0;

    /// Opens the file anew and clears the failed flag. If that fails, reading goes on from where it was.
    virtual HRESULT __stdcall rewind() = 0;

    virtual HRESULT __stdcall getDuration(int64_t* milliseconds) = 0;

    /// Worked out from the duration: the stream may deliver a frame or two more or less.
    virtual HRESULT __stdcall getLength(int64_t* bytes) = 0;

    virtual HRESULT __stdcall reserved1(uint32_t) = 0;
    virtual HRESULT __stdcall reserved2(uint64_t) = 0;
    virtual HRESULT __stdcall getReserved(int32_t* value) = 0;
    virtual HRESULT __stdcall isEndOfStream(int32_t* atEnd) = 0;
    virtual HRESULT __stdcall hasFailed(int32_t* failed) = 0;
    virtual HRESULT __stdcall reserved3() = 0;
};

/// Any thread may use it. It also answers to `IQXRFileTypeSet` and `IQXRFileType`.
struct IQXRAudioSource : IUnknown {
    /// Opens "file:///C:/a.ogg" or "file://server/share/a.ogg"; percent escapes are not decoded. The stream may
    /// outlive the source. `*stream` is written only on S_OK.
    virtual HRESULT __stdcall open(const wchar_t* uri, IQXRAudioStream** stream) = 0;

    virtual HRESULT __stdcall getName(NameBuffer* name, uint32_t* size) = 0;
};

struct IQXRFileType : IUnknown {
    virtual HRESULT __stdcall getName(NameBuffer* name, uint32_t* size) = 0;
    virtual HRESULT __stdcall getExtensionCount(uint32_t* count) = 0;
    virtual HRESULT __stdcall getExtension(uint32_t index, NameBuffer* name, uint32_t* size) = 0;
};

struct IQXRFileTypeSet : IUnknown {
    virtual HRESULT __stdcall getCount(uint32_t* count) = 0;
    virtual HRESULT __stdcall getFileType(uint32_t index, IQXRFileType** type) = 0;
};

/// The library's one export: a new source, whose one reference is the caller's. Null when memory has run out.
extern "C" IQXRAudioSource* QXRCreateAudioSource();
