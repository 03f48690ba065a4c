#include "io/stores/FileValueStoreFactories.h"

#include "io/stores/CJsonValueStore.h"
#include "io/stores/CXmlValueStore.h"

namespace lumo {
namespace {

template <class Store>
P<IValueStore> openFileStore(const String& extension, const IURI& uri, OpenMode mode)
{
    if (!uri.isScheme(L"file"_s) || !uri.isExtension(extension))
        return nullptr;
    return makeObject<Store>(uri, mode);
}

} // namespace

P<IValueStore> CXmlValueStoreFactory::openValueStore(const IURI& uri, OpenMode mode)
{
    return openFileStore<CXmlValueStore>(L".xml"_s, uri, mode);
}

P<IValueStore> CJsonValueStoreFactory::openValueStore(const IURI& uri, OpenMode mode)
{
    return openFileStore<CJsonValueStore>(L".json"_s, uri, mode);
}

} // namespace lumo
