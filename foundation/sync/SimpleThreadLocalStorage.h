#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

namespace lumo {

/// One of the system's thread-local slots: a pointer for each thread, null until that thread stores one.
class ISimpleThreadLocalStorage : public virtual IBase {
public:
    virtual bool setValue(void* value) = 0;
    virtual void* getValue() const = 0;
};

class ISimpleThreadLocalStorageFactory : public virtual IBase {
public:
    virtual P<ISimpleThreadLocalStorage> create() = 0;
};

const P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory();

} // namespace lumo
