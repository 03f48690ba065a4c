#include "io/streams/CStreamManager.h"

#include "foundation/object/CGlobalObjFactory.h"
#include "io/streams/CDiskStreamFactory.h"

#include <algorithm>

namespace lumo {

void CStreamManager::addStreamFactory(const P<IStreamFactory>& factory)
{
    const MutexLock lock{mutex};
    factories.push_back(factory);
}

void CStreamManager::removeStreamFactory(const P<IStreamFactory>& factory)
{
    const MutexLock lock{mutex};
    if (const auto entry = std::find(factories.begin(), factories.end(), factory); entry != factories.end())
        factories.erase(entry);
}

P<IStreamManager> createStreamManagerSingleton()
{
    P<IStreamManager> manager = makeObject<CStreamManager>();
    manager->addStreamFactory(makeObject<win32::CDiskStreamFactory>());
    return manager;
}

const P<IStreamManager>& getStreamManager()
{
    return getService<IStreamManager, createStreamManagerSingleton>();
}

P<IInStream> openInStream(const IURI& uri, ShareKind share)
{
    return getStreamManager()->openInStream(uri, share);
}

P<IOutStream> openOutStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose)
{
    return getStreamManager()->openOutStream(uri, share, creation, deleteOnClose);
}

} // namespace lumo
