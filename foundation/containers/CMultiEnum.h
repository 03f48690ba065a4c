#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/object/CObject.h"

#include <vector>

namespace lumo {

/// Several enumerators, one after the other. `Enum` is `IEnum` or `IConstEnum`.
template <class Enum>
class TMultiEnum : public CObject, public virtual Enum {
public:
    /// Answers the added enumerator's count. Raises `CInvalidObjectStateError` once any other operation was called.
    int32_t addEnum(P<Enum> subEnum);

    bool hasMore() override;
    int32_t getCount() override;
    PC<IBase> nextConst() override;

    /// The sub-enumerators are not reset: what they have given doesn't come again.
    void reset() override;

protected:
    /// The sub-enumerator that holds the next element. Raises `CEndOfEnumError` when there is none.
    Enum& current();

private:
    std::vector<P<Enum>> subEnums;
    size_t subIndex = 0;
    int32_t total = 0;
    bool locked = false;
};

extern template class TMultiEnum<IEnum>;
extern template class TMultiEnum<IConstEnum>;

class CMultiEnum final : public TMultiEnum<IEnum> {
public:
    P<IBase> next() override { return current().next(); }
};

class CConstMultiEnum final : public TMultiEnum<IConstEnum> {};

} // namespace lumo
