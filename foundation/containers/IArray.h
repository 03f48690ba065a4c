#pragma once

#include "foundation/containers/IBucket.h"

namespace lumo {

class IArray;

/// What `IArray` and `IConstArray` share: a bucket with positions. No index is checked. An insertion or `moveTo`
/// at -1, or before an object that is absent, goes to the end. An array may be inserted into itself.
template <class Bucket>
class TArray : public virtual Bucket {
public:
    using Object = typename Bucket::Object;

    /// Answers a negative number, 0 or a positive number.
    using Comparison = int32_t (*)(const P<Object>* a, const P<Object>* b, void* userData);

    virtual void insert(int32_t index, P<Object> object) = 0;
    virtual void insertEnum(int32_t index, EnumOf<Object>& elements) = 0;
    virtual void insertArray(int32_t index, const IArray& other) = 0;
    virtual void insertBefore(const IBase* existing, P<Object> object) = 0;
    virtual void insertEnumBefore(const IBase* existing, EnumOf<Object>& elements) = 0;
    virtual void insertArrayBefore(const IBase* existing, const IArray& other) = 0;
    virtual void removeAt(int32_t index) = 0;

    /// Moves the object as `moveElement` does if it is present, and inserts it otherwise.
    virtual void moveTo(int32_t index, P<Object> object) = 0;

    /// Puts the element at `from` before the one that now stands at `to`.
    virtual void moveElement(int32_t to, int32_t from) = 0;

    /// -1 when the object is absent.
    virtual int32_t indexOf(const IBase* object) const = 0;
    virtual int32_t indexOfFrom(int32_t start, const IBase* object) const = 0;

    /// New elements are null.
    virtual void setCount(int32_t count) = 0;

    /// No reference is added: the pointer is good while the array holds the element.
    virtual Object* get(int32_t index) const = 0;
    virtual Object* at(int32_t index) const = 0;

    virtual void set(int32_t index, P<Object> object) = 0;

    /// Ascending and not stable.
    virtual void sort(Comparison compare, void* userData) = 0;

    /// By `IComparable`, null being the smallest. Raises `CCastError` for an element that cannot compare.
    virtual void sortNatural(bool ascending) = 0;

    /// For a range-based loop that leaves the array unchanged.
    virtual const P<Object>* begin() const = 0;
    virtual const P<Object>* end() const = 0;
};

class IArray : public TArray<IBucket> {
public:
    virtual void addArray(const IArray& other) = 0;

    /// Removes one occurrence for each element of the other array.
    virtual void removeArray(const IArray& other) = 0;

    virtual P<IEnum> getReverseEnum() const = 0;
    virtual P<IConstEnum> getReverseConstEnum() const = 0;
};

class IConstArray : public TArray<IConstBucket> {
public:
    using TArray::insertArray;
    using TArray::insertArrayBefore;

    virtual void insertArray(int32_t index, const IConstArray& other) = 0;
    virtual void insertArrayBefore(const IBase* existing, const IConstArray& other) = 0;
};

P<IArray> createArray();
P<IConstArray> createConstArray();

inline P<IEnum> getArrayEnum(const P<IArray>& array)
{
    return array->getEnum();
}

inline P<IConstEnum> getArrayEnum(const P<IConstArray>& array)
{
    return array->getConstEnum();
}

} // namespace lumo
