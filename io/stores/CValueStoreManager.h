#pragma once

#include "foundation/containers/IArray.h"
#include "foundation/object/CObject.h"
#include "foundation/sync/Mutex.h"
#include "io/stores/IValueStoreManager.h"

namespace lumo {

/// Holds its mutex while it asks, so stores are opened one at a time.
class CValueStoreManager final : public CObject, public virtual IValueStoreManager {
public:
    P<IValueStore> openValueStore(const IURI& uri, OpenMode mode) override;
    void addValueStoreFactory(const P<IValueStoreFactory>& factory) override;
    void removeValueStoreFactory(const P<IValueStoreFactory>& factory) override;

private:
    const P<IArray> factories = createArray();
    const P<IMutex> mutex = createMutex();
};

} // namespace lumo
