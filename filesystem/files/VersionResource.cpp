#include "filesystem/files/VersionResource.h"

#include "filesystem/files/CFileVersion.h"
#include "foundation/text/format/CStringFormat.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace lumo::win32 {
namespace {

/// `VerQueryValueW` is not told the buffer's size. It follows a 16-bit length on each of a resource's four levels, and
/// this is as far as wrong ones can lead it.
constexpr size_t margin = 4 * 0x10000;

struct Translation {
    uint16_t language;
    uint16_t codePage;
};

} // namespace

VersionResource::VersionResource(std::vector<uint8_t> resource) : size(resource.size()), bytes(std::move(resource))
{
    bytes.resize(size + margin);
}

VersionResource VersionResource::read(const String& path)
{
    const WideText file{path};
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &unused);
    try {
        std::vector<uint8_t> bytes(size);
        if (size != 0 && GetFileVersionInfoW(file.c_str(), 0, size, bytes.data()))
            return VersionResource{std::move(bytes)};
    } catch (const std::bad_alloc&) {
        // The size is the file's own claim, so this is one more way for a resource to be damaged.
    }
    return {};
}

VersionResource::Value VersionResource::find(const wchar_t* query) const
{
    void* value = nullptr;
    UINT length = 0;
    if (bytes.empty() || !VerQueryValueW(bytes.data(), query, &value, &length))
        return {};

    const uintptr_t offset = reinterpret_cast<uintptr_t>(value) - reinterpret_cast<uintptr_t>(bytes.data());
    return offset <= size ? Value{std::span{bytes}.subspan(offset, size - offset), length} : Value{};
}

template <class Record>
std::optional<Record> VersionResource::findRecord(const wchar_t* query) const
{
    const Value value = find(query);
    if (value.claimedLength < sizeof(Record) || value.rest.size() < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, value.rest.data(), sizeof record);
    return record;
}

P<IVersion> VersionResource::getVersion() const
{
    const auto info = findRecord<VS_FIXEDFILEINFO>(L"\\");
    return info ? makeObject<CFileVersion>(*info) : nullptr;
}

String VersionResource::getText(const wchar_t* name) const
{
    const auto translation = findRecord<Translation>(LR"(\VarFileInfo\Translation)");
    if (!translation)
        return {};

    const WideText query{
        formatString(LR"(\StringFileInfo\%04x%04x\%s)"_s, translation->language, translation->codePage, name)};
    const Value value = find(query.c_str());

    // Resource compilers disagree about the length: some count bytes, and some leave out the terminator.
    const std::wstring_view rest{reinterpret_cast<const wchar_t*>(value.rest.data()),
                                 value.rest.size() / sizeof(wchar_t)};
    const size_t length = std::min(rest.find(L'\0'), value.claimedLength);
    return length <= rest.size() ? makeWCharString(rest.substr(0, length)) : String{};
}

} // namespace lumo::win32
