/*
 * Answers the host's questions about the one file type on offer and opens streams for URIs that
 * name such a file. `open` has `pathOfHostURI` turn the URI into a Windows path, hands that to a
 * new stream, and passes the stream on only once it has opened. The other faces of the object are
 * reached through `findFace`, which the base's `QueryInterface` calls.
 */
#include "plugin/CVorbisAudioSource.h"

#include "plugin/CVorbisAudioStream.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string_view>

namespace {

constexpr std::wstring_view scheme = L"file:";
constexpr const wchar_t* extension = L".ogg";

HRESULT answerName(const wchar_t* text, NameBuffer* name, uint32_t* size)
{
    // Counts the terminator: ".ogg" takes 5 units, which is 10 bytes with Windows' two-byte
    // `wchar_t`.
    const size_t units = std::wcslen(text) + 1;
    if (!name)
        return answer(size, static_cast<uint32_t>(units * sizeof(wchar_t)));
    if (!name->text)
        return E_INVALIDARG;
    std::copy_n(text, units, name->text);
    return S_OK;
}

} // namespace

HRESULT SourceName::getName(NameBuffer* name, uint32_t* size)
{
    return answerName(L"VorbisAudioSource", name, size);
}

HRESULT FileTypeName::getName(NameBuffer* name, uint32_t* size)
{
    return answerName(L"Ogg (Vorbis)", name, size);
}

// Each interface base brings its own IUnknown, so the casts name the one that is meant. COM tells
// objects apart by their IUnknown pointer, hence that query must give the same base every time.
IUnknown* CVorbisAudioSource::findFace(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IQXRAudioSource)
        return static_cast<IQXRAudioSource*>(this);
    if (iid == IID_IQXRFileTypeSet)
        return static_cast<IQXRFileTypeSet*>(this);
    if (iid == IID_IQXRFileType)
        return static_cast<IQXRFileType*>(this);
    return nullptr;
}

HRESULT CVorbisAudioSource::open(const wchar_t* uri, IQXRAudioStream** stream)
try {
    if (!uri || !stream)
        return E_INVALIDARG;
    const std::optional<std::wstring> path = pathOfHostURI(uri);
    if (!path)
        return QXR_E_URI_NOT_HANDLED;

    // A new stream starts with a count of one. `release` makes that reference the host's; until
    // then a failed open or an exception deletes the stream.
    auto opened = std::make_unique<CVorbisAudioStream>();
    if (!opened->open(path->c_str()))
        return E_FAIL;
    *stream = opened.release();
    return S_OK;
} catch (...) {
    return E_FAIL;
}

HRESULT CVorbisAudioSource::getFileType(uint32_t index, IQXRFileType** type)
{
    // `QueryInterface` adds a reference, which the caller has to release.
    return index == 0 ? QueryInterface(IID_IQXRFileType, reinterpret_cast<void**>(type)) : E_INVALIDARG;
}

HRESULT CVorbisAudioSource::getExtension(uint32_t, NameBuffer* name, uint32_t* size)
{
    return answerName(extension, name, size);
}

std::optional<std::wstring> pathOfHostURI(const wchar_t* uri)
{
    const wchar_t* lastDot = std::wcsrchr(uri, L'.');
    if (_wcsnicmp(uri, scheme.data(), scheme.size()) != 0 || !lastDot || _wcsicmp(lastDot, extension) != 0)
        return std::nullopt;

    // Two slashes begin a network path and stay; three or one only lead up to the path.
    std::wstring path{uri + scheme.size()};
    if (path.starts_with(L"///"))
        path.erase(0, 3);
    else if (path.starts_with(L'/') && !path.starts_with(L"//"))
        path.erase(0, 1);

    std::ranges::replace(path, L'/', L'\\');
    return path;
}
