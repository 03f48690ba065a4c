#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/object/CObject.h"

namespace lumo {

class CEmptyEnum final : public CObject, public virtual IEnum {
public:
    bool hasMore() override { return false; }
    int32_t getCount() override { return 0; }
    PC<IBase> nextConst() override { return next(); }
    void reset() override {}
    P<IBase> next() override;
};

} // namespace lumo
