#pragma once

#include "plugin/QXRAudioSource.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

/// The host's side of the boundary, for the programs and tests that load the real DLL.
namespace host {

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

template <class Interface>
using Ref = std::unique_ptr<Interface, Releaser>;

/// Keeps bexoVorbis.dll, from beside the running program, loaded. It must outlive every object that came from it.
class Plugin {
public:
    Plugin() : module(LoadLibraryW(L"bexoVorbis.dll"))
    {
        if (!module)
            throw std::runtime_error("bexoVorbis.dll cannot be loaded");
    }

    Plugin(const Plugin&) = delete;
    ~Plugin() { FreeLibrary(module); }

    HMODULE getModule() const { return module; }

    Ref<IQXRAudioSource> createSource() const
    {
        const auto entry = reinterpret_cast<void (*)()>(GetProcAddress(module, "QXRCreateAudioSource"));
        return Ref<IQXRAudioSource>{reinterpret_cast<decltype(&QXRCreateAudioSource)>(entry)()};
    }

    /// Opens an absolute path with a source of its own, which is gone by the time the stream is returned: so every
    /// stream outlives its source. Null on failure, and `status` tells which.
    Ref<IQXRAudioStream> open(std::wstring path, HRESULT* status = nullptr) const
    {
        std::ranges::replace(path, L'\\', L'/');
        const std::wstring uri = (path.starts_with(L"//") ? L"file:" : L"file:///") + path;

        IQXRAudioStream* stream = nullptr;
        const HRESULT result = createSource()->open(uri.c_str(), &stream);
        if (status)
            *status = result;
        return Ref<IQXRAudioStream>{stream};
    }

private:
    HMODULE module;
};

} // namespace host
