#pragma once

#include "foundation/object/CObject.h"
#include "io/stores/IValueStoreManager.h"

namespace lumo {

/// Handles "file" URIs with the extension ".xml", in any case.
class CXmlValueStoreFactory final : public CObject, public virtual IValueStoreFactory {
public:
    P<IValueStore> openValueStore(const IURI& uri, OpenMode mode) override;
};

/// Handles "file" URIs with the extension ".json", in any case.
class CJsonValueStoreFactory final : public CObject, public virtual IValueStoreFactory {
public:
    P<IValueStore> openValueStore(const IURI& uri, OpenMode mode) override;
};

} // namespace lumo
