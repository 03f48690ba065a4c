#include "foundation/containers/CMultiEnum.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"

namespace lumo {
namespace {

String describeLocked(const IEnum&)
{
    return localize(
        "lumo.CMultiEnum.addLocked"_s,
        L"No more sub enums can be added to a multi enum after one of its IEnum methods has been called."_s);
}

String describeLocked(const IConstEnum&)
{
    return localize(
        "lumo.CConstMultiEnum.addLocked"_s,
        L"No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called."_s);
}

} // namespace

template <class Enum>
int32_t TMultiEnum<Enum>::addEnum(P<Enum> subEnum)
{
    if (locked)
        throw CInvalidObjectStateError(describeLocked(*this), this);
    subEnums.push_back(subEnum);
    const int32_t count = subEnum->getCount();
    total = count == unknownCount || total == unknownCount ? unknownCount : total + count;
    return count;
}

template <class Enum>
bool TMultiEnum<Enum>::hasMore()
{
    locked = true;
    while (subIndex < subEnums.size() && !subEnums[subIndex]->hasMore())
        ++subIndex;
    return subIndex < subEnums.size();
}

template <class Enum>
int32_t TMultiEnum<Enum>::getCount()
{
    locked = true;
    return total;
}

template <class Enum>
PC<IBase> TMultiEnum<Enum>::nextConst()
{
    return takeNext(current());
}

template <class Enum>
void TMultiEnum<Enum>::reset()
{
    locked = true;
    subIndex = 0;
}

template <class Enum>
Enum& TMultiEnum<Enum>::current()
{
    if (!hasMore())
        throw CEndOfEnumError(this);
    return *subEnums[subIndex];
}

template class TMultiEnum<IEnum>;
template class TMultiEnum<IConstEnum>;

} // namespace lumo
