#include "foundation/sync/Signal.h"

#include "foundation/errors/Win32Error.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/win32/UniqueHandle.h"

namespace lumo {
namespace win32 {

class CSignalImpl final : public CObject, public virtual ISignal {
public:
    CSignalImpl() : handle(CreateEventW(nullptr, /*bManualReset*/ TRUE, /*bInitialState*/ FALSE, nullptr))
    {
        if (!handle)
            throwLastWin32Error(L"Error creating event (%ERRORDESC%).");
    }

    bool set() override { return SetEvent(handle.get()); }
    bool reset() override { return ResetEvent(handle.get()); }
    bool poll() override { return wait(0); }

    bool wait(int64_t timeoutMillis) override
    {
        return WaitForSingleObject(handle.get(), static_cast<DWORD>(timeoutMillis)) == WAIT_OBJECT_0;
    }

private:
    KernelHandle handle;
};

class CSignalFactory final : public CObject, public virtual ISignalFactory {
public:
    P<ISignal> createSignal() override { return makeObject<CSignalImpl>(); }
};

} // namespace win32

const P<ISignalFactory>& getSignalFactory()
{
    return getDefaultService<ISignalFactory, win32::CSignalFactory>();
}

P<ISignal> createSignal()
{
    return getSignalFactory()->createSignal();
}

void initSignal(P<ISignal>& signal)
{
    signal = createSignal();
    signal->reset();
}

} // namespace lumo
