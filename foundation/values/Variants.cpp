#include "foundation/values/Variants.h"

#include "foundation/object/Cast.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/NumberConversion.h"

namespace lumo {
namespace {

template <class T>
T valueOr(const P<IVariant>& variant, const T& defaultValue)
{
    const auto* const ofThatKind = dynamicCast<CVariant<T>>(variant);
    return ofThatKind ? ofThatKind->getValue() : defaultValue;
}

} // namespace

String CVariantNull::toString() const
{
    return L"null"_s;
}

P<IVariant> CVariantNull::clone() const
{
    return createVariantNull();
}

template <class T>
String CVariant<T>::toString() const
{
    if constexpr (std::same_as<T, String>)
        return value;
    else if constexpr (std::same_as<T, bool>)
        return value ? L"true"_s : L"false"_s;
    else if constexpr (std::same_as<T, double>)
        return doubleToString(value);
    else
        return formatString(L"%d"_s, value);
}

template <class T>
P<IVariant> CVariant<T>::clone() const
{
    return makeObject<CVariant>(value);
}

template class CVariant<int32_t>;
template class CVariant<int64_t>;
template class CVariant<uint64_t>;
template class CVariant<String>;
template class CVariant<double>;
template class CVariant<bool>;

String CVariantArray::toString() const
{
    std::wstring text;
    for (int32_t index = 0; index < getCount(); ++index)
        text.append(index > 0 ? L", " : L"").append(WideText(get(index)->toString()).view());
    return makeWCharString(text);
}

P<IVariant> CVariantArray::clone() const
{
    const P<CVariantArray> copy = createVariantArray();
    for (int32_t index = 0; index < getCount(); ++index)
        copy->add(get(index)->clone());
    return copy;
}

void CVariantMap::set(const String& key, P<IVariant> value)
{
    entries.insert_or_assign(key, std::move(value));
}

void CVariantMap::setInt64(const String& key, int64_t value)
{
    set(key, createVariantInt64(value));
}

void CVariantMap::setDouble(const String& key, double value)
{
    set(key, createVariantDouble(value));
}

P<IVariant> CVariantMap::find(const String& key) const
{
    const auto entry = entries.find(key);
    return entry != entries.end() ? entry->second : nullptr;
}

P<IArray> CVariantMap::getKeys() const
{
    const P<IArray> keys = createArray();
    keys->setCount(static_cast<int32_t>(entries.size()));
    for (int32_t index = 0; const auto& [key, value] : entries)
        keys->set(index++, key.get());
    return keys;
}

String CVariantMap::getString(const String& key, const String& defaultValue) const
{
    return valueOr(find(key), defaultValue);
}

int64_t CVariantMap::getInt64(const String& key, int64_t defaultValue) const
{
    return valueOr(find(key), defaultValue);
}

double CVariantMap::getDouble(const String& key, double defaultValue) const
{
    return valueOr(find(key), defaultValue);
}

bool CVariantMap::getBool(const String& key, bool defaultValue) const
{
    return valueOr(find(key), defaultValue);
}

P<CVariantMap> CVariantMap::getMap(const String& key, const P<CVariantMap>& defaultValue) const
{
    const P<CVariantMap> nested = dynamicCast<CVariantMap>(find(key));
    return nested ? nested : defaultValue;
}

String CVariantMap::toString() const
{
    std::wstring text;
    for (const auto& [key, value] : entries)
        text += WideText(formatString(L"Key: %s\nValue: %s\n"_s, key, value->toString())).view();
    return makeWCharString(text);
}

P<IVariant> CVariantMap::clone() const
{
    const P<CVariantMap> copy = createVariantMap();
    for (const auto& [key, value] : entries)
        copy->set(key, value->clone());
    return copy;
}

P<CVariantNull> createVariantNull()
{
    return makeObject<CVariantNull>();
}

P<CVariantInt64> createVariantInt64(int64_t value)
{
    return makeObject<CVariantInt64>(value);
}

P<CVariantString> createVariantString(const String& value)
{
    return makeObject<CVariantString>(value);
}

P<CVariantDouble> createVariantDouble(double value)
{
    return makeObject<CVariantDouble>(value);
}

P<CVariantBoolean> createVariantBoolean(bool value)
{
    return makeObject<CVariantBoolean>(value);
}

P<CVariantArray> createVariantArray()
{
    return makeObject<CVariantArray>();
}

P<CVariantMap> createVariantMap()
{
    return makeObject<CVariantMap>();
}

} // namespace lumo
