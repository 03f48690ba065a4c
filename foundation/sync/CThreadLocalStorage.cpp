#include "foundation/sync/CThreadLocalStorage.h"

#include "foundation/object/CGlobalObjFactory.h"

namespace lumo {

CThreadLocalStorage* getThreadLocalStorage()
{
    return getDefaultService<CThreadLocalStorage>().get();
}

} // namespace lumo
