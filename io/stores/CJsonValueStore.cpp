#include "io/stores/CJsonValueStore.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/object/Cast.h"
#include "foundation/text/StringConversion.h"
#include "io/NestingLimit.h"
#include "io/json/CJsonParser.h"
#include "io/json/CJsonPrinter.h"
#include "io/stores/StoreSupport.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/CTextFileReader.h"
#include "io/uri/IPathes.h"

#include <string_view>
#include <utility>

namespace lumo {
namespace {

[[noreturn]] void refuseBinaryData()
{
    throw CException(L"Not implemented"_s);
}

template <class T>
std::optional<T> valueOf(const P<IVariant>& variant)
{
    const auto* ofThatKind = dynamicCast<CVariant<T>>(variant);
    return ofThatKind ? std::optional{ofThatKind->getValue()} : std::nullopt;
}

/// An empty map for an empty file and for an array. A file whose text comes to nothing although it holds more than a
/// byte-order mark, as one that begins with a NUL does, is refused like any other text without a document: the next
/// flush would replace it.
P<CVariantMap> parseMap(IInStream& source)
{
    const P<IMemoryBlock> bytes = readToEnd(source);
    const std::string_view view(reinterpret_cast<const char*>(bytes->getConstData()), bytes->getSize());
    const String text = CTextFileReader{makeObject<CMemoryIOStream>(bytes), TextFileEncoding::utf8}.getText();
    if (text.isEmpty() && view.size() > measureByteOrderMark(view))
        throw CParseError(L"unexpected end of stream"_s);
    const P<CVariantMap> map = dynamicCast<CVariantMap>(createJsonParser()->parseText(text));
    return map ? map : createVariantMap();
}

UTF8Text print(const CVariantMap& map)
{
    // Indented, since people edit their settings.
    return UTF8Text{printJson(&map, true)};
}

void copyInto(IValueStore& target, const CVariantMap& map)
{
    for (const auto& [name, value] : map) {
        if (const auto integer = valueOf<int64_t>(value))
            target.setInt64(name, *integer);
        else if (const auto bits = valueOf<uint64_t>(value))
            target.setInt64(name, static_cast<int64_t>(*bits));
        else if (const auto text = valueOf<String>(value))
            target.setString(name, *text);
        else if (const auto real = valueOf<double>(value))
            target.setDouble(name, *real);
        else if (const auto flag = valueOf<bool>(value))
            target.setBool(name, *flag);
        else if (const auto* nested = dynamicCast<CVariantMap>(value))
            copyInto(*requireSubStore(target, name, OpenMode::readWrite), *nested);
    }
}

} // namespace

CJsonValueStore::CJsonValueStore(const IURI& uri, OpenMode mode, P<IStreamFactory> files)
    : mode(mode), uri(uri.clone()), files(std::move(files))
{
    reload();
}

void CJsonValueStore::load(IInStream& source)
{
    map = parseMap(source);
    uri = nullptr;
    depth = 1;
}

void CJsonValueStore::store(IOutStream& target) const
{
    const UTF8Text text = print(*map);
    target.write(text.c_str(), static_cast<int32_t>(text.view().size()));
    target.flush();
}

void CJsonValueStore::setData(const String&, const IMemoryBlock&)
{
    refuseBinaryData();
}

void CJsonValueStore::setBinary(const String&, const void*, int32_t)
{
    refuseBinaryData();
}

P<IMemoryBlock> CJsonValueStore::getData(const String&, const P<IMemoryBlock>&, bool*) const
{
    refuseBinaryData();
}

String CJsonValueStore::getString(const String& name, const String& defaultValue, bool* found) const
{
    return storedOrDefault(valueOf<String>(map->find(name)), defaultValue, found);
}

int32_t CJsonValueStore::getInt(const String& name, int32_t defaultValue, bool* found) const
{
    const auto wide = valueOf<int64_t>(map->find(name));
    const bool fits = wide && std::in_range<int32_t>(*wide);
    return storedOrDefault(fits ? std::optional<int32_t>{*wide} : std::nullopt, defaultValue, found);
}

int64_t CJsonValueStore::getInt64(const String& name, int64_t defaultValue, bool* found) const
{
    return storedOrDefault(valueOf<int64_t>(map->find(name)), defaultValue, found);
}

bool CJsonValueStore::getBool(const String& name, bool defaultValue, bool* found) const
{
    const P<IVariant> value = map->find(name);
    const auto text = valueOf<String>(value);
    return storedOrDefault(text ? std::optional{*text == L"true"} : valueOf<bool>(value), defaultValue, found);
}

double CJsonValueStore::getDouble(const String& name, double defaultValue, bool* found) const
{
    // A whole double is written without a point, and so comes back from the file as an integer.
    const P<IVariant> value = map->find(name);
    const auto integer = valueOf<int64_t>(value);
    return storedOrDefault(integer ? std::optional<double>{*integer} : valueOf<double>(value), defaultValue, found);
}

P<IValueStore> CJsonValueStore::getSubStore(const String& name, OpenMode subStoreMode)
{
    P<CVariantMap> nested = map->getMap(name);
    if (!nested) {
        if (map->contains(name) && !hasFlag(subStoreMode, OpenMode::write))
            return nullptr;
        if (depth >= maxNestingDepth)
            throw CInvalidArgError(L"the sub-store would be nested too deeply"_s, L"getSubStore"_s, this);
        nested = createVariantMap();
        map->set(name, nested);
    }
    return makeObject<CJsonValueStore>(nested, depth + 1);
}

P<IConstEnum> CJsonValueStore::enumSubStoreNames() const
{
    std::vector<String> names;
    for (const auto& [name, value] : *map) {
        if (dynamicCast<CVariantMap>(value))
            names.push_back(name);
    }
    return enumNames(names);
}

void CJsonValueStore::flush()
{
    if (uri && mode != OpenMode::read)
        replaceFile(*uri, print(*map).view(), *files);
}

void CJsonValueStore::reload()
{
    if (uri && mode != OpenMode::write)
        map =
            getPathes()->exists(*uri) ? parseMap(*files->openInStream(*uri, ShareKind::readWrite)) : createVariantMap();
}

void CJsonValueStore::assignTo(IValueStore& target) const
{
    // From a copy, because the target may lie in this very tree.
    const P<IVariant> snapshot = map->clone();
    copyInto(target, *checkedDynamicCast<CVariantMap>(snapshot));
}

} // namespace lumo
