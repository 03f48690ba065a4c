#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace lumo {

/// The count of an enumerator that cannot tell.
constexpr int32_t unknownCount = -1;

/// Hands out a collection's elements one by one. An element may be null.
class IConstEnum : public virtual IBase {
public:
    virtual bool hasMore() = 0;

    /// The number of elements of the whole enumeration, not of those left; or `unknownCount`.
    virtual int32_t getCount() = 0;

    /// Raises `CEndOfEnumError` past the end.
    virtual PC<IBase> nextConst() = 0;

    virtual void reset() = 0;
};

class IEnum : public virtual IConstEnum {
public:
    /// Raises `CEndOfEnumError` past the end.
    virtual P<IBase> next() = 0;
};

/// The next element, as constant as the enumerator is: for code that serves both kinds.
inline P<IBase> takeNext(IEnum& elements)
{
    return elements.next();
}

inline PC<IBase> takeNext(IConstEnum& elements)
{
    return elements.nextConst();
}

/// The elements that the enumerator has left.
template <class Enum>
auto takeRest(Enum& elements)
{
    std::vector<decltype(takeNext(elements))> rest;
    while (elements.hasMore())
        rest.push_back(takeNext(elements));
    return rest;
}

/// The enumerator interface that yields `Object`s, which are `IBase` or `const IBase`.
template <class Object>
using EnumOf = std::conditional_t<std::is_const_v<Object>, IConstEnum, IEnum>;

/// An enumerator without elements.
P<IEnum> createEmptyEnum();

} // namespace lumo
