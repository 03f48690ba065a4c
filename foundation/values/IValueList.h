#pragma once

#include "foundation/containers/IArray.h"
#include "foundation/text/String.h"

namespace lumo {

class IURI;

/// A dictionary from names to objects. It takes no lock.
///
/// A typed getter answers its default when the name is absent or holds something else; numbers of one kind are read
/// as any other. A setter answers true when the name is new; an entry keeps the spelling that it was made with.
class IValueList : public virtual IBase {
public:
    virtual bool isCaseSensitive() const = 0;

    /// True also for an entry whose value is null.
    virtual bool hasValue(const String& name) const = 0;

    /// Null when the name is absent.
    virtual P<IBase> getValue(const String& name) const = 0;

    virtual bool getBool(const String& name, bool defaultValue) const = 0;
    virtual int32_t getInt(const String& name, int32_t defaultValue) const = 0;
    virtual int64_t getInt64(const String& name, int64_t defaultValue) const = 0;
    virtual float getFloat(const String& name, float defaultValue) const = 0;
    virtual double getDouble(const String& name, double defaultValue) const = 0;

    /// A stored null string gives the default too.
    virtual String getString(const String& name, const String& defaultValue) const = 0;

    virtual P<IURI> getURI(const String& name, const P<IURI>& defaultValue) const = 0;
    virtual P<IValueList> getValueList(const String& name, const P<IValueList>& defaultValue) const = 0;

    /// A new array, empty when the name holds none. Raises `CCastError` for an element that is no value list.
    virtual P<IArray> getValueListArray(const String& name) const = 0;

    virtual bool setValue(const String& name, P<IBase> value) = 0;
    virtual bool setInt(const String& name, int32_t value) = 0;
    virtual bool setInt64(const String& name, int64_t value) = 0;
    virtual bool setBool(const String& name, bool value) = 0;
    virtual bool setDouble(const String& name, double value) = 0;
    virtual bool setFloat(const String& name, float value) = 0;
    virtual bool setString(const String& name, const String& value) = 0;
    virtual bool setObject(const String& name, P<IBase> object) = 0;

    /// Stores a new array, with null in place of each element whose run-time type is no value list.
    virtual bool setValueListArray(const String& name, const IArray& lists) = 0;

    /// False when the name is absent.
    virtual bool remove(const String& name) = 0;

    virtual void clear() = 0;

    /// The names as they are now, in no particular order; read them with `constEnumNextString`.
    virtual P<IConstEnum> getNameEnum() const = 0;

    /// A copy shares the stored objects and treats case as its source does.
    virtual P<IValueList> clone() const = 0;
    virtual IValueList& assign(const IValueList& other) = 0;
};

/// The null string when the name is absent or holds no string.
String getStringOrNull(const IValueList& list, const String& name);

/// The enumerator's next element; null when its run-time type is no string, whatever its `queryCast` would say.
P<IString> enumNextString(IEnum& elements);
P<IString> constEnumNextString(IConstEnum& elements);

} // namespace lumo
