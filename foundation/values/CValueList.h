#pragma once

#include "foundation/containers/TSimpleHashTable.h"
#include "foundation/values/IValueList.h"

namespace lumo {

class CValueList final : public CObject, public virtual IValueList {
public:
    explicit CValueList(bool caseSensitive);
    explicit CValueList(const IValueList& other);
    CValueList(const CValueList& other) : CValueList(static_cast<const IValueList&>(other)) {}
    CValueList& operator=(const CValueList&) = delete;

    bool isCaseSensitive() const override { return caseSensitive; }
    bool hasValue(const String& name) const override;
    P<IBase> getValue(const String& name) const override;
    bool getBool(const String& name, bool defaultValue) const override;
    int32_t getInt(const String& name, int32_t defaultValue) const override;
    int64_t getInt64(const String& name, int64_t defaultValue) const override;
    float getFloat(const String& name, float defaultValue) const override;
    double getDouble(const String& name, double defaultValue) const override;
    String getString(const String& name, const String& defaultValue) const override;
    P<IURI> getURI(const String& name, const P<IURI>& defaultValue) const override;
    P<IValueList> getValueList(const String& name, const P<IValueList>& defaultValue) const override;
    P<IArray> getValueListArray(const String& name) const override;

    bool setValue(const String& name, P<IBase> value) override;
    bool setInt(const String& name, int32_t value) override;
    bool setInt64(const String& name, int64_t value) override;
    bool setBool(const String& name, bool value) override;
    bool setDouble(const String& name, double value) override;
    bool setFloat(const String& name, float value) override;
    bool setString(const String& name, const String& value) override;
    bool setObject(const String& name, P<IBase> object) override;
    bool setValueListArray(const String& name, const IArray& lists) override;

    bool remove(const String& name) override;
    void clear() override;
    P<IConstEnum> getNameEnum() const override;
    P<IValueList> clone() const override;
    IValueList& assign(const IValueList& other) override;

private:
    class CNameEnum;

    struct Entry {
        String name;
        P<IBase> value;
    };
    using Table = TSimpleHashTable<String, Entry>;

    String keyOf(const String& name) const;

    const P<Table> table = makeObject<Table>(); ///< Shared with the name enumerators, which may outlive the list.
    bool caseSensitive;
};

} // namespace lumo
