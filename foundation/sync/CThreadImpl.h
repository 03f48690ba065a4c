#pragma once

#include "foundation/object/CObject.h"
#include "foundation/sync/CThreadLocalStorageManager.h"
#include "foundation/sync/Signal.h"
#include "foundation/sync/Thread.h"
#include "foundation/win32/UniqueHandle.h"

namespace lumo::win32 {

class CThreadImpl final : public CObject, public virtual IThread {
public:
    /// Starts the thread, which holds a reference to this object until it ends.
    explicit CThreadImpl(const ThreadStart& start);

    void join(int32_t timeoutMillis) override;
    void setPriority(int32_t level) override;

private:
    static unsigned __stdcall run(void* self);

    const P<CThreadLocalStorageManager> storageManager = getThreadLocalStorageManager();
    const P<ISignal> endSignal = createSignal();
    const ThreadStart start;
    KernelHandle handle;
};

} // namespace lumo::win32
