#include "foundation/containers/CPartitionedBucket.h"

#include "foundation/containers/CMultiEnum.h"
#include "foundation/object/Cast.h"

#include <algorithm>

namespace lumo {
namespace {

template <class MultiEnum>
P<MultiEnum> chain(const std::vector<P<IArray>>& arrays)
{
    const P<MultiEnum> all = makeObject<MultiEnum>();
    for (const P<IArray>& array : arrays)
        all->addEnum(array->getEnum());
    return all;
}

} // namespace

void CPartitionedBucket::add(const String& partition, P<IBase> object)
{
    findOrMake(partition)->add(std::move(object));
}

void CPartitionedBucket::addEnum(const String& partition, IEnum& elements)
{
    findOrMake(partition)->addEnum(elements);
}

bool CPartitionedBucket::remove(const String& partition, const IBase* object)
{
    bool removed = false;
    for (const P<IArray>& array : select(partition))
        removed |= array->remove(object);
    return removed;
}

void CPartitionedBucket::removeEnum(const String& partition, IEnum& elements)
{
    if (select(partition).empty())
        return;
    for (const P<IBase>& element : takeRest(elements))
        remove(partition, element.get());
}

void CPartitionedBucket::clear(const String& partition)
{
    if (partition.isNull())
        partitions.clear();
    else
        partitions.remove(partition);
}

int32_t CPartitionedBucket::getCount(const String& partition) const
{
    int32_t count = 0;
    for (const P<IArray>& array : select(partition))
        count += array->getCount();
    return count;
}

bool CPartitionedBucket::contains(const String& partition, const IBase* object) const
{
    return std::ranges::any_of(select(partition), [object](const P<IArray>& array) { return array->contains(object); });
}

P<IEnum> CPartitionedBucket::getEnum(const String& partition) const
{
    if (partition.isNull())
        return chain<CMultiEnum>(select(partition));
    const P<IArray> array = find(partition);
    return array ? array->getEnum() : createEmptyEnum();
}

P<IConstEnum> CPartitionedBucket::getConstEnum(const String& partition) const
{
    if (partition.isNull())
        return chain<CConstMultiEnum>(select(partition));
    const P<IArray> array = find(partition);
    return array ? array->getConstEnum() : createEmptyEnum();
}

void CPartitionedBucket::trimToSize(const String& partition)
{
    for (const P<IArray>& array : select(partition))
        array->trimToSize();
}

P<IArray> CPartitionedBucket::find(const String& name) const
{
    return dynamicCast<IArray>(partitions.getValue(name));
}

P<IArray> CPartitionedBucket::findOrMake(const String& name)
{
    P<IArray> array = find(name);
    if (!array) {
        array = createArray();
        partitions.setValue(name, array);
    }
    return array;
}

std::vector<P<IArray>> CPartitionedBucket::select(const String& name) const
{
    std::vector<P<IArray>> selected;
    if (name.isNull()) {
        for (const P<IConstEnum> names = partitions.getNameEnum(); names->hasMore();)
            selected.push_back(find(constEnumNextString(*names)));
    } else if (P<IArray> array = find(name)) {
        selected.push_back(std::move(array));
    }
    return selected;
}

} // namespace lumo
