#pragma once

#include "foundation/containers/IEnum.h"

namespace lumo {

/// What `IBucket` and `IConstBucket` share: a collection that holds one reference to each element and compares
/// elements by identity. An element may be null. It takes no lock.
template <class ObjectType>
class TBucket : public virtual IBase {
public:
    using Object = ObjectType;

    virtual void add(P<Object> object) = 0;

    /// An enumerator that knows its count is asked for exactly that many elements.
    virtual void addEnum(EnumOf<Object>& elements) = 0;

    /// Removes the first occurrence; false when there is none.
    virtual bool remove(const IBase* object) = 0;

    virtual void removeEnum(EnumOf<Object>& elements) = 0;
    virtual void clear() = 0;
    virtual int32_t getCount() const = 0;
    virtual bool contains(const IBase* object) const = 0;

    /// An enumerator follows changes made while it runs, and may outlive the bucket.
    virtual P<IConstEnum> getConstEnum() const = 0;

    virtual bool isEmpty() const = 0;

    /// The same as `clear`.
    virtual void removeAll() = 0;

    /// Frees the room that no element uses.
    virtual void trimToSize() = 0;
};

class IBucket : public TBucket<IBase> {
public:
    virtual P<IEnum> getEnum() const = 0;
};

class IConstBucket : public TBucket<const IBase> {};

} // namespace lumo
