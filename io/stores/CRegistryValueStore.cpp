#include "io/stores/CRegistryValueStore.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/stores/StoreSupport.h"
#include "io/uri/IPathes.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstring>

namespace lumo::win32 {
namespace {

constexpr DWORD leastNameCapacity = 2048;

void check(LSTATUS status)
{
    if (status != ERROR_SUCCESS)
        throwWin32Error(status);
}

/// As `check`, but what is missing gives false.
bool checkFound(LSTATUS status)
{
    if (status == ERROR_FILE_NOT_FOUND)
        return false;
    check(status);
    return true;
}

/// Windows would cut a name at a NUL, and so reach another key or value.
WideText toRegistryName(const String& name)
{
    if (hasEmbeddedNul(name))
        throw CInvalidArgError(L"name"_s, {}, nullptr, &typeid(CRegistryValueStore));
    return WideText{name};
}

struct RawValue {
    DWORD type = REG_NONE;
    P<IMemoryBlock> data;
};

LSTATUS queryValue(HKEY key, const String& name, RawValue& value)
{
    const WideText wideName = toRegistryName(name);
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr, nullptr, &size);
    // Another writer may lengthen the value between two calls.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        // Never empty: without a buffer the call succeeds whatever the size.
        value.data = createMemoryBlock(static_cast<int32_t>(++size));
        status = RegQueryValueExW(key, wideName.c_str(), nullptr, &value.type, value.data->getData(), &size);
        if (status == ERROR_SUCCESS) {
            value.data->setSize(static_cast<int32_t>(size));
            break;
        }
    }
    return status;
}

std::optional<P<IMemoryBlock>> readData(HKEY key, const String& name, DWORD type)
{
    RawValue value;
    if (!key || !checkFound(queryValue(key, name, value)) || value.type != type)
        return std::nullopt;
    return value.data;
}

template <class Number>
std::optional<Number> readNumber(HKEY key, const String& name, DWORD wantedType)
{
    Number number{};
    DWORD type = REG_NONE;
    DWORD size = sizeof number;
    const bool exists = key && checkFound(RegQueryValueExW(key, toRegistryName(name).c_str(), nullptr, &type,
                                                           reinterpret_cast<BYTE*>(&number), &size));
    return exists && type == wantedType && size == sizeof number ? std::optional{number} : std::nullopt;
}

/// The registry keeps what it was given, so the terminator may be missing and the size may be odd.
std::optional<String> decodeText(const IMemoryBlock& data)
{
    std::wstring text(data.getSize() / sizeof(wchar_t), L'\0');
    if (text.empty())
        return std::nullopt;
    std::memcpy(text.data(), data.getConstData(), text.size() * sizeof(wchar_t));
    if (text.back() == L'\0')
        text.pop_back();
    return makeWCharString(text);
}

std::vector<String> listValueNames(HKEY key)
{
    if (!key)
        return {};
    DWORD longest = 0;
    check(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                           nullptr, nullptr));
    return listRegistryNames(longest, [key](DWORD index, wchar_t* buffer, DWORD* length) {
        return RegEnumValueW(key, index, buffer, length, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<String> listSubKeyNames(HKEY key)
{
    if (!key)
        return {};
    DWORD longest = 0;
    check(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr));
    return listRegistryNames(longest, [key](DWORD index, wchar_t* buffer, DWORD* length) {
        return RegEnumKeyExW(key, index, buffer, length, nullptr, nullptr, nullptr, nullptr);
    });
}

/// A key's values and sub-keys, as they stood when they were read.
struct KeyCopy {
    String name;
    std::vector<std::pair<String, RawValue>> values;
    std::vector<KeyCopy> subKeys;
};

void readTree(HKEY key, KeyCopy& copy)
{
    for (const String& name : listValueNames(key)) {
        RawValue value;
        if (const LSTATUS status = queryValue(key, name, value); status != ERROR_SUCCESS)
            throw CException(formatString(L"CRegistryValueStore::assignTo failed with '%d'"_s, status));
        copy.values.emplace_back(name, std::move(value));
    }
    for (const String& name : listSubKeyNames(key)) {
        RegistryKey subKey;
        // Missing when it was deleted since it was listed.
        if (checkFound(RegOpenKeyExW(key, toRegistryName(name).c_str(), 0, KEY_READ, subKey.put())))
            readTree(subKey.get(), copy.subKeys.emplace_back(KeyCopy{name, {}, {}}));
    }
}

/// As the getter reads it: data too long for the number is an error, and data too short gives -1.
template <class Number>
Number numberIn(const IMemoryBlock& data)
{
    if (data.getSize() > static_cast<int32_t>(sizeof(Number)))
        throwWin32Error(ERROR_MORE_DATA);
    auto number = static_cast<Number>(-1);
    if (data.getSize() == static_cast<int32_t>(sizeof number))
        std::memcpy(&number, data.getConstData(), sizeof number);
    return number;
}

void writeValue(const String& name, const RawValue& value, IValueStore& target)
{
    const IMemoryBlock& data = *value.data;
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return target.setString(name, decodeText(data).value_or(String{}));
    case REG_BINARY: return target.setBinary(name, data.getConstData(), data.getSize());
    case REG_DWORD: return target.setInt(name, numberIn<int32_t>(data));
    case REG_DWORD_BIG_ENDIAN:
        return target.setInt(name, static_cast<int32_t>(_byteswap_ulong(numberIn<uint32_t>(data))));
    case REG_QWORD: return target.setInt64(name, numberIn<int64_t>(data));
    }
}

void writeTree(const KeyCopy& copy, IValueStore& target)
{
    for (const auto& [name, value] : copy.values)
        writeValue(name, value, target);
    for (const KeyCopy& subKey : copy.subKeys)
        writeTree(subKey, *requireSubStore(target, subKey.name, OpenMode::write));
}

} // namespace

std::vector<String> listRegistryNames(DWORD longestName, const RegistryNameQuery& query)
{
    // With room to spare, for a longer name that another writer adds meanwhile.
    const DWORD capacity = std::max(2 * longestName, leastNameCapacity);
    std::vector<wchar_t> buffer(capacity + 2);
    std::vector<String> names;
    for (DWORD index = 0;; ++index) {
        DWORD length = capacity;
        const LSTATUS status = query(index, buffer.data(), &length);
        if (status == ERROR_NO_MORE_ITEMS)
            return names;
        check(status);
        names.push_back(makeWCharString({buffer.data(), length}));
    }
}

CRegistryValueStore::CRegistryValueStore(HKEY base, const String& path, OpenMode mode)
{
    const REGSAM rights = hasFlag(mode, OpenMode::read) ? KEY_READ : 0;
    if (hasFlag(mode, OpenMode::write))
        key = CRegistryValueStore::createKey(base, path, rights | KEY_WRITE);
    else
        checkFound(RegOpenKeyExW(base, toRegistryName(path).c_str(), 0, rights, key.put()));
}

RegistryKey CRegistryValueStore::createKey(HKEY base, const String& path, REGSAM rights)
{
    const WideText widePath = toRegistryName(path);
    RegistryKey created;
    const auto create = [&] {
        return RegCreateKeyExW(base, widePath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights, nullptr,
                               created.put(), nullptr);
    };

    LSTATUS status = create();
    const size_t parentLength = widePath.view().rfind(L'\\');
    if (status == ERROR_FILE_NOT_FOUND && parentLength != std::wstring_view::npos) {
        createKey(base, makeWCharString(widePath.view().substr(0, parentLength)), rights);
        status = create();
    }
    check(status);
    return created;
}

void CRegistryValueStore::setValue(const String& name, uint32_t type, const void* data, int32_t size)
{
    if (size < 0)
        throw CInvalidArgError(L"size"_s, L"setValue"_s, this);
    check(key ? RegSetValueExW(key.get(), toRegistryName(name).c_str(), 0, type, static_cast<const BYTE*>(data), size)
              : ERROR_ACCESS_DENIED);
}

void CRegistryValueStore::load(IInStream&)
{
    throw CMethodNotImplementedError(L"CRegistryValueStore::load"_s);
}

void CRegistryValueStore::store(IOutStream&) const
{
    throw CMethodNotImplementedError(L"CRegistryValueStore::store"_s);
}

void CRegistryValueStore::setString(const String& name, const String& value)
{
    const WideText text{value};
    setValue(name, REG_SZ, text.c_str(), static_cast<int32_t>((text.view().size() + 1) * sizeof(wchar_t)));
}

void CRegistryValueStore::setData(const String& name, const IMemoryBlock& data)
{
    setBinary(name, data.getConstData(), data.getSize());
}

void CRegistryValueStore::setBinary(const String& name, const void* data, int32_t length)
{
    setValue(name, REG_BINARY, data, length);
}

String CRegistryValueStore::getString(const String& name, const String& defaultValue, bool* found) const
{
    const auto data = readData(key.get(), name, REG_SZ);
    return storedOrDefault(data ? decodeText(**data) : std::nullopt, defaultValue, found);
}

int32_t CRegistryValueStore::getInt(const String& name, int32_t defaultValue, bool* found) const
{
    return storedOrDefault(readNumber<int32_t>(key.get(), name, REG_DWORD), defaultValue, found);
}

int64_t CRegistryValueStore::getInt64(const String& name, int64_t defaultValue, bool* found) const
{
    return storedOrDefault(readNumber<int64_t>(key.get(), name, REG_QWORD), defaultValue, found);
}

bool CRegistryValueStore::getBool(const String& name, bool defaultValue, bool* found) const
{
    return getInt(name, defaultValue ? 1 : 0, found) != 0;
}

double CRegistryValueStore::getDouble(const String& name, double defaultValue, bool* found) const
{
    return storedOrDefault(readNumber<double>(key.get(), name, REG_BINARY), defaultValue, found);
}

P<IMemoryBlock> CRegistryValueStore::getData(const String& name, const P<IMemoryBlock>& defaultValue, bool* found) const
{
    return storedOrDefault(readData(key.get(), name, REG_BINARY), defaultValue, found);
}

P<IValueStore> CRegistryValueStore::openSubStore(const String& name, OpenMode mode) const
{
    if (!key)
        return nullptr;
    const auto subStore = makeObject<CRegistryValueStore>(key.get(), name, mode);
    return subStore->key ? subStore : nullptr;
}

bool CRegistryValueStore::hasValue(const String& name) const
{
    return key && RegQueryValueExW(key.get(), toRegistryName(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
                      ERROR_SUCCESS;
}

bool CRegistryValueStore::hasSubStore(const String& name) const
{
    RegistryKey subKey;
    return key &&
           RegOpenKeyExW(key.get(), toRegistryName(name).c_str(), 0, KEY_QUERY_VALUE, subKey.put()) == ERROR_SUCCESS;
}

P<IConstEnum> CRegistryValueStore::enumValueNames() const
{
    return key ? enumNames(listValueNames(key.get())) : P<IConstEnum>{createEmptyEnum()};
}

P<IConstEnum> CRegistryValueStore::enumSubStoreNames() const
{
    return key ? enumNames(listSubKeyNames(key.get())) : P<IConstEnum>{createEmptyEnum()};
}

void CRegistryValueStore::removeValue(const String& name)
{
    check(key ? RegDeleteValueW(key.get(), toRegistryName(name).c_str()) : ERROR_FILE_NOT_FOUND);
}

void CRegistryValueStore::removeSubStore(const String& name)
{
    // To Windows a path without a name means this very key, which it would delete with all that it holds.
    if (!key || name.trim(L'\\').isEmpty())
        throwWin32Error(ERROR_FILE_NOT_FOUND);
    const WideText path = toRegistryName(name);
    // Only on the consumer family does RegDeleteKeyW take the keys below with it.
    check(isWindowsNT() ? SHDeleteKeyW(key.get(), path.c_str()) : RegDeleteKeyW(key.get(), path.c_str()));
}

void CRegistryValueStore::assignTo(IValueStore& target) const
{
    // Read whole before anything is written: a target within this very tree would otherwise grow as it is copied.
    KeyCopy tree;
    readTree(key.get(), tree);
    writeTree(tree, target);
}

} // namespace lumo::win32
