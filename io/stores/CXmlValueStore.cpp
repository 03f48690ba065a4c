#include "io/stores/CXmlValueStore.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/Base64.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/NestingLimit.h"
#include "io/stores/StoreSupport.h"
#include "io/stores/XmlText.h"

#include <cmath>
#include <utility>

namespace lumo {
namespace {

template <class Number, class... Radix>
std::optional<Number> toNumber(const std::optional<String>& text, Number (*parse)(const String&, Radix...),
                               Radix... radix)
{
    if (!text)
        return std::nullopt;
    return text->isEmpty() ? 0 : parse(*text, radix...);
}

/// Reads what `doubleToString` writes, its "%g" forms of infinity and NaN too.
double parseStoredDouble(const String& text)
{
    constexpr std::pair<const wchar_t*, double> special[] = {
        {L"inf", HUGE_VAL}, {L"-inf", -HUGE_VAL}, {L"nan", NAN}, {L"-nan", -NAN}};
    for (const auto& [form, value] : special) {
        if (text == form)
            return value;
    }
    return parseDouble(text);
}

/// 1 for the root element.
int32_t depthOf(const TiXmlElement& element)
{
    int32_t depth = 0;
    for (const TiXmlNode* node = element.Parent(); node; node = node->Parent())
        ++depth;
    return depth;
}

} // namespace

void CXmlValueStore::load(IInStream&)
{
    throw CMethodNotImplementedError(L"CXmlValueStore::load"_s);
}

void CXmlValueStore::store(IOutStream&) const
{
    throw CMethodNotImplementedError(L"CXmlValueStore::store"_s);
}

void CXmlValueStore::assignTo(IValueStore&) const
{
    throw CMethodNotImplementedError(L"CXmlValueStore::assignTo"_s);
}

void CXmlValueStore::setData(const String&, const IMemoryBlock&)
{
    throw CMethodNotImplementedError();
}

void CXmlValueStore::setString(const String& name, const String& value)
{
    TiXmlElement& element = getElement();
    const std::string encoded = encodeNewName(name, L"setString"_s);
    const std::optional<std::string> text = toExactXmlText(value);
    if (!text)
        throw CInvalidArgError(L"the value holds a character that XML cannot hold"_s, L"setString"_s, this);
    element.SetAttribute(encoded, *text);
    commit();
}

void CXmlValueStore::setInt(const String& name, int32_t value)
{
    setString(name, intToString(value));
}

void CXmlValueStore::setInt64(const String& name, int64_t value)
{
    setString(name, int64ToString(value));
}

void CXmlValueStore::setBool(const String& name, bool value)
{
    setString(name, value ? L"true"_s : L"false"_s);
}

void CXmlValueStore::setDouble(const String& name, double value)
{
    setString(name, doubleToString(value));
}

void CXmlValueStore::setBinary(const String& name, const void* data, int32_t length)
{
    if (length < 0)
        throw CInvalidArgError(L"length"_s, L"setBinary"_s, this);
    setString(name, base64Encode(static_cast<const uint8_t*>(data), length));
}

String CXmlValueStore::getString(const String& name, const String& defaultValue, bool* found) const
{
    return storedOrDefault(findValue(name), defaultValue, found);
}

int32_t CXmlValueStore::getInt(const String& name, int32_t defaultValue, bool* found) const
{
    return storedOrDefault(toNumber(findValue(name), parseInt32, 10), defaultValue, found);
}

int64_t CXmlValueStore::getInt64(const String& name, int64_t defaultValue, bool* found) const
{
    return storedOrDefault(toNumber(findValue(name), parseInt64, 10), defaultValue, found);
}

bool CXmlValueStore::getBool(const String& name, bool defaultValue, bool* found) const
{
    return getString(name, defaultValue ? L"true"_s : L"false"_s, found) == L"true";
}

double CXmlValueStore::getDouble(const String& name, double defaultValue, bool* found) const
{
    return storedOrDefault(toNumber(findValue(name), parseStoredDouble), defaultValue, found);
}

P<IMemoryBlock> CXmlValueStore::getData(const String& name, const P<IMemoryBlock>& defaultValue, bool* found) const
{
    const UTF8Text text{getString(name, String{})};
    std::optional<P<IMemoryBlock>> data;
    if (!text.view().empty())
        data = base64Decode(text.c_str(), static_cast<int32_t>(text.view().size()));
    return storedOrDefault(data, defaultValue, found);
}

P<IValueStore> CXmlValueStore::getSubStore(const String& name, OpenMode mode)
{
    TiXmlElement* const child = findChild(name);
    if (!child && !hasFlag(mode, OpenMode::write))
        return nullptr;
    return makeObject<CXmlValueStore>(file, child ? *child : addChild(name));
}

P<IConstEnum> CXmlValueStore::enumValueNames() const
{
    std::vector<String> names;
    for (const TiXmlAttribute* value = getElement().FirstAttribute(); value; value = value->Next())
        names.push_back(decodeValueName(value->NameTStr()));
    return enumNames(names);
}

P<IConstEnum> CXmlValueStore::enumSubStoreNames() const
{
    std::vector<String> names;
    for (const TiXmlElement* child = getElement().FirstChildElement(); child; child = child->NextSiblingElement())
        names.push_back(decodeValueName(child->ValueStr()));
    return enumNames(names);
}

void CXmlValueStore::removeValue(const String& name)
{
    // Asked first because the removal, unlike the look-up, would cut the name at a NUL.
    if (hasValue(name))
        getElement().RemoveAttribute(encodeValueName(name));
    commit();
}

void CXmlValueStore::removeSubStore(const String& name)
{
    if (TiXmlElement* const child = findChild(name)) {
        file->remove(*child);
        commit();
    }
}

void CXmlValueStore::flush()
{
    requireCurrent();
    file->flush();
}

void CXmlValueStore::reload()
{
    requireCurrent();
    if (!subStoreElement)
        file->reload();
}

void CXmlValueStore::requireCurrent() const
{
    if (subStoreElement && !subStoreElement->get())
        throw CInvalidObjectStateError(L"the sub-store was removed, or its file reloaded"_s, this);
}

TiXmlElement& CXmlValueStore::getElement() const
{
    requireCurrent();
    return subStoreElement ? *subStoreElement->get() : file->getRoot();
}

std::optional<String> CXmlValueStore::findValue(const String& name) const
{
    const std::string* const text = getElement().Attribute(encodeValueName(name));
    return text ? std::optional{makeUTF8String(*text)} : std::nullopt;
}

TiXmlElement* CXmlValueStore::findChild(const String& name) const
{
    // TinyXML's own search would cut the name at a NUL.
    const std::string encoded = encodeValueName(name);
    TiXmlElement* child = getElement().FirstChildElement();
    while (child && child->ValueStr() != encoded)
        child = child->NextSiblingElement();
    return child;
}

TiXmlElement& CXmlValueStore::addChild(const String& name)
{
    TiXmlElement& element = getElement();
    if (depthOf(element) >= maxNestingDepth)
        throw CInvalidArgError(L"the sub-store would be nested too deeply"_s, L"getSubStore"_s, this);
    TiXmlElement& child = *element.InsertEndChild(TiXmlElement{encodeNewName(name, L"getSubStore"_s)})->ToElement();
    commit();
    return child;
}

std::string CXmlValueStore::encodeNewName(const String& name, const String& method) const
{
    std::string encoded = encodeValueName(name);
    if (!isXmlName(encoded))
        throw CInvalidArgError(L"XML cannot hold the name '"_s + name + L"'", method, this);
    return encoded;
}

void CXmlValueStore::commit()
{
    file->markModified();
    file->flush();
}

} // namespace lumo
