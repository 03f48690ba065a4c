#include "foundation/sync/SimpleThreadLocalStorage.h"

#include "foundation/object/CGlobalObjFactory.h"

#include <windows.h>

namespace lumo {
namespace win32 {

/// When the process has run out of slots, reads give null and writes answer false.
class CSimpleThreadLocalStorage final : public CObject, public virtual ISimpleThreadLocalStorage {
public:
    CSimpleThreadLocalStorage() = default;
    CSimpleThreadLocalStorage(const CSimpleThreadLocalStorage&) = delete;
    ~CSimpleThreadLocalStorage() override { TlsFree(slotIndex); }

    bool setValue(void* value) override { return TlsSetValue(slotIndex, value); }
    void* getValue() const override { return TlsGetValue(slotIndex); }

private:
    const DWORD slotIndex = TlsAlloc();
};

class CSimpleThreadLocalStorageFactory final : public CObject, public virtual ISimpleThreadLocalStorageFactory {
public:
    P<ISimpleThreadLocalStorage> create() override { return makeObject<CSimpleThreadLocalStorage>(); }
};

} // namespace win32

const P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory()
{
    return getDefaultService<ISimpleThreadLocalStorageFactory, win32::CSimpleThreadLocalStorageFactory>();
}

} // namespace lumo
