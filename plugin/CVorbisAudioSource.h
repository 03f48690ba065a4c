#pragma once

#include "plugin/THostObject.h"

#include <optional>
#include <string>

// The source and its file type each have a `getName` of the same signature. An override in the class that joins them
// would answer for both, so each is answered here, one step below it.

struct SourceName : IQXRAudioSource {
    HRESULT __stdcall getName(NameBuffer* name, uint32_t* size) override;
};

struct FileTypeName : IQXRFileType {
    HRESULT __stdcall getName(NameBuffer* name, uint32_t* size) override;
};

/// The object behind the export. It holds nothing but its count, so its streams share nothing with it or each other.
class CVorbisAudioSource final : public THostObject<CVorbisAudioSource, SourceName, IQXRFileTypeSet, FileTypeName> {
public:
    IUnknown* findFace(REFIID iid);

    HRESULT __stdcall open(const wchar_t* uri, IQXRAudioStream** stream) override;

    HRESULT __stdcall getCount(uint32_t* count) override { return answer(count, 1); }
    HRESULT __stdcall getFileType(uint32_t index, IQXRFileType** type) override;

    HRESULT __stdcall getExtensionCount(uint32_t* count) override { return answer(count, 1); }
    HRESULT __stdcall getExtension(uint32_t index, NameBuffer* name, uint32_t* size) override;
};

/// The Windows path in a host's URI; nothing when the URI does not name an Ogg file. Hosts put a path behind "file:"
/// as it is, so this is no URI parser: "%", "#" and "?" are just characters.
std::optional<std::wstring> pathOfHostURI(const wchar_t* uri);
