#include "foundation/values/CValueList.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/io/IURI.h"
#include "foundation/object/Cast.h"
#include "foundation/values/BoxedValues.h"
#include "foundation/values/ValueCoercion.h"

namespace lumo {
namespace {

template <class T>
P<T> castOr(const P<IBase>& value, const P<T>& defaultValue)
{
    T* const face = dynamicCast<T>(value);
    return face ? P<T>{face} : defaultValue;
}

} // namespace

/// Works on a copy of the names, so that the list may change or go meanwhile.
class CValueList::CNameEnum final : public CObject, public virtual IConstEnum {
public:
    explicit CNameEnum(PC<Table> table) : table(std::move(table)) { reset(); }

    bool hasMore() override { return index < names.size(); }
    int32_t getCount() override { return unknownCount; }

    PC<IBase> nextConst() override
    {
        if (!hasMore())
            throw CEndOfEnumError(this);
        return names[index++].get();
    }

    void reset() override
    {
        index = 0;
        names.clear();
        table->forEachValue([this](const Entry& entry) { names.push_back(entry.name); });
    }

private:
    PC<Table> table;
    std::vector<String> names;
    size_t index = 0;
};

CValueList::CValueList(bool caseSensitive) : caseSensitive(caseSensitive) {}

CValueList::CValueList(const IValueList& other) : CValueList(other.isCaseSensitive())
{
    assign(other);
}

bool CValueList::hasValue(const String& name) const
{
    return table->find(keyOf(name)) != nullptr;
}

P<IBase> CValueList::getValue(const String& name) const
{
    const Entry* const entry = table->find(keyOf(name));
    return entry ? entry->value : nullptr;
}

bool CValueList::getBool(const String& name, bool defaultValue) const
{
    return valueToBool(getValue(name).get(), defaultValue);
}

int32_t CValueList::getInt(const String& name, int32_t defaultValue) const
{
    return valueToInt(getValue(name).get(), defaultValue);
}

int64_t CValueList::getInt64(const String& name, int64_t defaultValue) const
{
    return valueToInt64(getValue(name).get(), defaultValue);
}

float CValueList::getFloat(const String& name, float defaultValue) const
{
    return valueToFloat(getValue(name).get(), defaultValue);
}

double CValueList::getDouble(const String& name, double defaultValue) const
{
    return valueToDouble(getValue(name).get(), defaultValue);
}

String CValueList::getString(const String& name, const String& defaultValue) const
{
    const String stored = getStringOrNull(*this, name);
    return stored.isNull() ? defaultValue : stored;
}

P<IURI> CValueList::getURI(const String& name, const P<IURI>& defaultValue) const
{
    return castOr(getValue(name), defaultValue);
}

P<IValueList> CValueList::getValueList(const String& name, const P<IValueList>& defaultValue) const
{
    return castOr(getValue(name), defaultValue);
}

P<IArray> CValueList::getValueListArray(const String& name) const
{
    const P<IArray> lists = createArray();
    if (const P<IArray> stored = dynamicCast<IArray>(getValue(name)))
        for (const P<IBase>& element : *stored)
            lists->add(checkedDynamicCast<IValueList>(element));
    return lists;
}

bool CValueList::setValue(const String& name, P<IBase> value)
{
    const String key = keyOf(name);
    if (Entry* const entry = table->find(key)) {
        entry->value = std::move(value);
        return false;
    }
    table->add(key, {name, std::move(value)});
    return true;
}

bool CValueList::setInt(const String& name, int32_t value)
{
    return setValue(name, makeObject<CInt>(value));
}

bool CValueList::setInt64(const String& name, int64_t value)
{
    return setValue(name, makeObject<CInt64>(value));
}

bool CValueList::setBool(const String& name, bool value)
{
    return setValue(name, makeObject<CBool>(value));
}

bool CValueList::setDouble(const String& name, double value)
{
    return setValue(name, makeObject<CDouble>(value));
}

bool CValueList::setFloat(const String& name, float value)
{
    return setValue(name, makeObject<CFloat>(value));
}

bool CValueList::setString(const String& name, const String& value)
{
    return setValue(name, value.get());
}

bool CValueList::setObject(const String& name, P<IBase> object)
{
    return setValue(name, std::move(object));
}

bool CValueList::setValueListArray(const String& name, const IArray& lists)
{
    const P<IArray> stored = createArray();
    for (const P<IBase>& element : lists)
        stored->add(dynamic_cast<IValueList*>(element.get()));
    return setValue(name, stored);
}

bool CValueList::remove(const String& name)
{
    return table->remove(keyOf(name));
}

void CValueList::clear()
{
    table->clear();
}

P<IConstEnum> CValueList::getNameEnum() const
{
    return makeObject<CNameEnum>(table);
}

P<IValueList> CValueList::clone() const
{
    return makeObject<CValueList>(*this);
}

IValueList& CValueList::assign(const IValueList& other)
{
    if (&other == this)
        return *this;

    // The other list may be a value of this one, which holds its only reference.
    const PC<IValueList> keepAlive = &other;
    clear();
    caseSensitive = other.isCaseSensitive();
    for (const P<IConstEnum> names = other.getNameEnum(); names->hasMore();) {
        const String name = constEnumNextString(*names);
        setValue(name, other.getValue(name));
    }
    return *this;
}

String CValueList::keyOf(const String& name) const
{
    return caseSensitive ? name : name.toLower();
}

String getStringOrNull(const IValueList& list, const String& name)
{
    return P<IString>{dynamicCast<IString>(list.getValue(name))};
}

P<IString> enumNextString(IEnum& elements)
{
    return dynamic_cast<IString*>(elements.next().get());
}

P<IString> constEnumNextString(IConstEnum& elements)
{
    // Strings are immutable, so there is no constness to lose.
    return const_cast<IString*>(dynamic_cast<const IString*>(elements.nextConst().get()));
}

} // namespace lumo
