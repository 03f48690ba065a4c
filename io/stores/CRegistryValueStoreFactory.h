#pragma once

#include "foundation/object/CObject.h"
#include "io/stores/IValueStoreManager.h"

namespace lumo::win32 {

/// Handles URIs such as "registry:HKEY_CURRENT_USER/Software/Name". An unknown root key raises `CError`.
class CRegistryValueStoreFactory final : public CObject, public virtual IValueStoreFactory {
public:
    P<IValueStore> openValueStore(const IURI& uri, OpenMode mode) override;
};

} // namespace lumo::win32
