#include "foundation/sync/Mutex.h"

#include "foundation/errors/CException.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/UniqueHandle.h"

namespace lumo {
namespace win32 {

class CMutexImpl final : public CObject, public virtual IMutex {
public:
    CMutexImpl() { InitializeCriticalSection(&criticalSection); }
    CMutexImpl(const CMutexImpl&) = delete;
    ~CMutexImpl() override { DeleteCriticalSection(&criticalSection); }

    void lock() override { EnterCriticalSection(&criticalSection); }
    void unlock() override { LeaveCriticalSection(&criticalSection); }
    bool tryLock(int32_t) override { return TryEnterCriticalSection(&criticalSection); }

private:
    CRITICAL_SECTION criticalSection;
};

class CGlobalMutexImpl final : public CObject, public virtual IMutex {
public:
    explicit CGlobalMutexImpl(const String& name)
        : handle(CreateMutexW(nullptr, FALSE, WideText{name}.c_str())), name(name)
    {
        if (!handle)
            throw CException(L"Error createing global mutex "_s + name);
    }

    void lock() override
    {
        if (!acquire(INFINITE))
            throw CException(L"Error locking global mutex "_s + name);
    }

    void unlock() override { ReleaseMutex(handle.get()); }
    bool tryLock(int32_t timeoutMillis) override { return acquire(static_cast<DWORD>(timeoutMillis)); }

private:
    /// A mutex whose owner ended without releasing it is ours now; releasing it makes it an ordinary one again.
    bool acquire(DWORD timeoutMillis)
    {
        DWORD outcome;
        while ((outcome = WaitForSingleObject(handle.get(), timeoutMillis)) == WAIT_ABANDONED)
            unlock();
        return outcome == WAIT_OBJECT_0;
    }

    KernelHandle handle;
    String name;
};

class CMutexFactory final : public CObject, public virtual IMutexFactory {
public:
    P<IMutex> createMutex() override { return makeObject<CMutexImpl>(); }
    P<IMutex> createGlobalMutex(const String& name) override { return makeObject<CGlobalMutexImpl>(name); }
};

} // namespace win32

P<IMutexFactory> createMutexFactory()
{
    return makeObject<win32::CMutexFactory>();
}

const P<IMutexFactory>& getMutexFactory()
{
    static const P<IMutexFactory> factory = createMutexFactory();
    return factory;
}

P<IMutex> createMutex()
{
    return getMutexFactory()->createMutex();
}

void initMutex(P<IMutex>& mutex)
{
    mutex = createMutex();
}

} // namespace lumo
