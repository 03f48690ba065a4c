#pragma once

#include "foundation/containers/IArray.h"
#include "foundation/object/CObject.h"
#include "foundation/text/String.h"

#include <map>
#include <vector>

namespace lumo {

/// A dynamically typed value, as JSON has them. Its kind is its class: test it with `dynamicCast`. No lock is taken.
class IVariant : public virtual IBase {
public:
    /// The value for people to read; this is not JSON.
    String toString() const override = 0;

    /// Maps and arrays are copied to the bottom.
    virtual P<IVariant> clone() const = 0;
};

class CVariantNull final : public CObject, public virtual IVariant {
public:
    String toString() const override;
    P<IVariant> clone() const override;
};

/// The kinds that hold one value. `T` is one of the types listed below.
template <class T>
class CVariant final : public CObject, public virtual IVariant {
public:
    explicit CVariant(T value) : value(std::move(value)) {}

    T getValue() const { return value; }

    String toString() const override;
    P<IVariant> clone() const override;

private:
    T value;
};

using CVariantInt32 = CVariant<int32_t>;
using CVariantInt64 = CVariant<int64_t>;
using CVariantUInt64 = CVariant<uint64_t>;
using CVariantString = CVariant<String>;
using CVariantDouble = CVariant<double>;
using CVariantBoolean = CVariant<bool>;

extern template class CVariant<int32_t>;
extern template class CVariant<int64_t>;
extern template class CVariant<uint64_t>;
extern template class CVariant<String>;
extern template class CVariant<double>;
extern template class CVariant<bool>;

class CVariantArray final : public CObject, public virtual IVariant {
public:
    /// The element is never null.
    void add(P<IVariant> element) { elements.push_back(std::move(element)); }

    int32_t getCount() const { return static_cast<int32_t>(elements.size()); }

    /// The index is not checked.
    P<IVariant> get(int32_t index) const { return elements[index]; }

    String toString() const override;
    P<IVariant> clone() const override;

private:
    /// Not an `IArray`, which grows by a fixed step: filling a long one takes quadratic time.
    std::vector<P<IVariant>> elements;
};

/// Variants by key, in the order of the keys' code points. A typed getter accepts exactly its own kind.
class CVariantMap final : public CObject, public virtual IVariant {
public:
    /// The value is never null.
    void set(const String& key, P<IVariant> value);
    void setInt64(const String& key, int64_t value);
    void setDouble(const String& key, double value);

    /// Null when the key is missing.
    P<IVariant> find(const String& key) const;

    bool contains(const String& key) const { return entries.contains(key); }
    void remove(const String& key) { entries.erase(key); }

    /// A new array of strings.
    P<IArray> getKeys() const;

    String getString(const String& key, const String& defaultValue) const;
    int64_t getInt64(const String& key, int64_t defaultValue) const;
    double getDouble(const String& key, double defaultValue) const;
    bool getBool(const String& key, bool defaultValue) const;

    /// The nested map itself, not a copy.
    P<CVariantMap> getMap(const String& key, const P<CVariantMap>& defaultValue = nullptr) const;

    /// For `for (const auto& [key, value] : map)`.
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    String toString() const override;
    P<IVariant> clone() const override;

private:
    std::map<String, P<IVariant>, StringOrder> entries;
};

P<CVariantNull> createVariantNull();
P<CVariantInt64> createVariantInt64(int64_t value);
P<CVariantString> createVariantString(const String& value);
P<CVariantDouble> createVariantDouble(double value);
P<CVariantBoolean> createVariantBoolean(bool value);
P<CVariantArray> createVariantArray();
P<CVariantMap> createVariantMap();

} // namespace lumo
