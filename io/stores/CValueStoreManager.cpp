#include "io/stores/CValueStoreManager.h"

#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/object/Cast.h"
#include "io/stores/CRegistryValueStoreFactory.h"
#include "io/stores/FileValueStoreFactories.h"

namespace lumo {

P<IValueStore> CValueStoreManager::openValueStore(const IURI& uri, OpenMode mode)
{
    const MutexLock lock{mutex};
    // A factory may call back and change the list, so it is held while it is asked.
    for (int32_t index = 0; index < factories->getCount(); ++index) {
        const P<IValueStoreFactory> factory = checkedDynamicCast<IValueStoreFactory>(factories->get(index));
        if (P<IValueStore> store = factory->openValueStore(uri, mode))
            return store;
    }
    return nullptr;
}

void CValueStoreManager::addValueStoreFactory(const P<IValueStoreFactory>& factory)
{
    const MutexLock lock{mutex};
    factories->add(factory);
}

void CValueStoreManager::removeValueStoreFactory(const P<IValueStoreFactory>& factory)
{
    const MutexLock lock{mutex};
    factories->remove(factory.get());
}

P<IValueStoreManager> createValueStoreManagerSingleton()
{
    P<IValueStoreManager> manager = makeObject<CValueStoreManager>();
    manager->addValueStoreFactory(makeObject<win32::CRegistryValueStoreFactory>());
    manager->addValueStoreFactory(makeObject<CXmlValueStoreFactory>());
    manager->addValueStoreFactory(makeObject<CJsonValueStoreFactory>());
    return manager;
}

const P<IValueStoreManager>& getValueStoreManager()
{
    return getService<IValueStoreManager, createValueStoreManagerSingleton>();
}

} // namespace lumo
