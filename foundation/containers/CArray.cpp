#include "foundation/containers/CArray.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/object/Cast.h"
#include "foundation/object/IComparable.h"

#include <ranges>

namespace lumo {

enum class EnumDirection { forward, reverse };

/// Reads the array's storage as it is at each step.
template <class Interface, class Object>
class TArrayEnum : public CObject, public virtual Interface {
public:
    TArrayEnum(PC<TCleaningSimpleArray<P<Object>>> storage, EnumDirection direction)
        : storage(std::move(storage)), reverse(direction == EnumDirection::reverse), index(firstIndex())
    {}

    bool hasMore() override { return index >= 0 && index < getCount(); }
    int32_t getCount() override { return storage->getCount(); }
    PC<IBase> nextConst() override { return take(); }
    void reset() override { index = firstIndex(); }

protected:
    P<Object> take()
    {
        if (!hasMore())
            throw CEndOfEnumError(this);
        return (*storage)[reverse ? index-- : index++];
    }

private:
    int32_t firstIndex() const { return reverse ? storage->getCount() - 1 : 0; }

    PC<TCleaningSimpleArray<P<Object>>> storage;
    bool reverse;
    int32_t index;
};

class CArray::CEnum final : public TArrayEnum<IEnum, IBase> {
public:
    using TArrayEnum::TArrayEnum;
    P<IBase> next() override { return take(); }
};

class CArray::CConstEnum final : public TArrayEnum<IConstEnum, IBase> {
public:
    using TArrayEnum::TArrayEnum;
};

class CConstArray::CConstEnum final : public TArrayEnum<IConstEnum, const IBase> {
public:
    using TArrayEnum::TArrayEnum;
};

int32_t compareNaturally(const IBase* a, const IBase* b)
{
    if (!a)
        return b ? -1 : 0;
    return b ? checkedDynamicCast<IComparable>(a)->compareTo(b) : 1;
}

void CArray::addArray(const IArray& other)
{
    insertArray(endIndex, other);
}

void CArray::removeArray(const IArray& other)
{
    for (const Element& element : copyOf(other) | std::views::reverse)
        remove(element.get());
}

P<IEnum> CArray::getEnum() const
{
    return makeObject<CEnum>(storage, EnumDirection::forward);
}

P<IConstEnum> CArray::getConstEnum() const
{
    return makeObject<CConstEnum>(storage, EnumDirection::forward);
}

P<IEnum> CArray::getReverseEnum() const
{
    return makeObject<CEnum>(storage, EnumDirection::reverse);
}

P<IConstEnum> CArray::getReverseConstEnum() const
{
    return makeObject<CConstEnum>(storage, EnumDirection::reverse);
}

void CConstArray::insertArray(int32_t index, const IConstArray& other)
{
    insertTaken(index, copyOf(other));
}

void CConstArray::insertArrayBefore(const IBase* existing, const IConstArray& other)
{
    insertArray(indexOf(existing), other);
}

P<IConstEnum> CConstArray::getConstEnum() const
{
    return makeObject<CConstEnum>(storage, EnumDirection::forward);
}

P<CArray> makeArray()
{
    return makeObject<CArray>();
}

P<CConstArray> makeConstArray()
{
    return makeObject<CConstArray>();
}

P<IArray> createArray()
{
    return makeArray();
}

P<IConstArray> createConstArray()
{
    return makeConstArray();
}

} // namespace lumo
