#pragma once

#include "audio/CAudioInStream.h"
#include "plugin/THostObject.h"

/// Owns the decoding chain of one file, and turns whatever happens in it into status codes and the failed flag.
class CVorbisAudioStream final : public THostObject<CVorbisAudioStream, IQXRAudioStream> {
public:
    /// False when the file cannot be opened or holds no Vorbis data. Only a stream that opened reaches the host.
    bool open(const wchar_t* path);

    IUnknown* findFace(REFIID iid) { return iid == IID_IUnknown || iid == IID_IQXRAudioStream ? this : nullptr; }

    HRESULT __stdcall read(void* buffer, uint32_t size, uint32_t* bytesRead, AudioFormat* format) override;
    HRESULT __stdcall skip(uint32_t* bytesSkipped, AudioFormat* format) override;
    HRESULT __stdcall rewind() override { return createInStream() ? S_OK : E_FAIL; }
    HRESULT __stdcall getDuration(int64_t* milliseconds) override;
    HRESULT __stdcall getLength(int64_t* bytes) override;
    HRESULT __stdcall reserved1(uint32_t) override { return S_OK; }
    HRESULT __stdcall reserved2(uint64_t) override { return S_OK; }
    HRESULT __stdcall getReserved(int32_t* value) override { return answer(value, 0); }
    HRESULT __stdcall isEndOfStream(int32_t* atEnd) override;
    HRESULT __stdcall hasFailed(int32_t* flag) override { return answer(flag, failed); }
    HRESULT __stdcall reserved3() override { return S_OK; }

private:
    bool createInStream() noexcept;

    template <class Value, class Question>
    HRESULT ask(Value* out, Question question) noexcept;

    template <class Operation>
    HRESULT advance(uint32_t* count, AudioFormat* format, Operation operation) noexcept;

    bool failed = false;
    lumo::P<vexa::common::CAudioInStream> inStream;
    lumo::P<vexa::common::IVexaContext> context;
    lumo::P<lumo::IURI> uri;
};
