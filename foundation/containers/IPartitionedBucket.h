#pragma once

#include "foundation/containers/IEnum.h"

namespace lumo {

/// A bucket divided into partitions, whose names are compared without regard to case. A partition begins with the
/// first addition to it and ends when it is cleared. Except in the additions, the null string names all partitions.
class IPartitionedBucket : public virtual IBase {
public:
    virtual void add(const String& partition, P<IBase> object) = 0;
    virtual void addEnum(const String& partition, IEnum& elements) = 0;

    /// Removes one occurrence from each partition named; true when any went.
    virtual bool remove(const String& partition, const IBase* object) = 0;
    virtual void removeEnum(const String& partition, IEnum& elements) = 0;

    virtual void clear(const String& partition) = 0;
    virtual int32_t getCount(const String& partition) const = 0;
    virtual bool contains(const String& partition, const IBase* object) const = 0;
    virtual P<IEnum> getEnum(const String& partition) const = 0;
    virtual P<IConstEnum> getConstEnum(const String& partition) const = 0;
    virtual bool isEmpty(const String& partition) const = 0;

    /// The same as `clear`.
    virtual void removeAll(const String& partition) = 0;

    virtual void trimToSize(const String& partition) = 0;
};

} // namespace lumo
