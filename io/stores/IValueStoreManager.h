#pragma once

#include "foundation/io/IURI.h"
#include "io/stores/IValueStore.h"

namespace lumo {

class IValueStoreFactory : public virtual IBase {
public:
    /// A new root store; null for a URI that the factory does not handle.
    virtual P<IValueStore> openValueStore(const IURI& uri, OpenMode mode) = 0;
};

/// Asks its factories in the order in which they were added, until one hands out a store or throws.
class IValueStoreManager : public virtual IValueStoreFactory {
public:
    virtual void addValueStoreFactory(const P<IValueStoreFactory>& factory) = 0;
    /// Removes the factory's first entry, if it has one.
    virtual void removeValueStoreFactory(const P<IValueStoreFactory>& factory) = 0;
};

/// A new manager that knows the registry, XML files and JSON files.
P<IValueStoreManager> createValueStoreManagerSingleton();
const P<IValueStoreManager>& getValueStoreManager();

} // namespace lumo
