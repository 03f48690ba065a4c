#include "foundation/containers/CEmptyEnum.h"

#include "foundation/errors/ObjectErrors.h"

namespace lumo {

P<IBase> CEmptyEnum::next()
{
    throw CEndOfEnumError(this);
}

P<IEnum> createEmptyEnum()
{
    return makeObject<CEmptyEnum>();
}

} // namespace lumo
