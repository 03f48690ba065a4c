#pragma once

#include "foundation/containers/IPartitionedBucket.h"
#include "foundation/values/CValueList.h"

#include <vector>

namespace lumo {

class CPartitionedBucket final : public CObject, public virtual IPartitionedBucket {
public:
    void add(const String& partition, P<IBase> object) override;
    void addEnum(const String& partition, IEnum& elements) override;
    bool remove(const String& partition, const IBase* object) override;
    void removeEnum(const String& partition, IEnum& elements) override;
    void clear(const String& partition) override;
    int32_t getCount(const String& partition) const override;
    bool contains(const String& partition, const IBase* object) const override;
    P<IEnum> getEnum(const String& partition) const override;
    P<IConstEnum> getConstEnum(const String& partition) const override;
    bool isEmpty(const String& partition) const override { return getCount(partition) == 0; }
    void removeAll(const String& partition) override { clear(partition); }
    void trimToSize(const String& partition) override;

private:
    /// These two take a null name as a name like any other.
    P<IArray> find(const String& name) const;
    P<IArray> findOrMake(const String& name);

    /// Every partition for a null name; otherwise the one of that name, or none.
    std::vector<P<IArray>> select(const String& name) const;

    CValueList partitions{false};
};

} // namespace lumo
