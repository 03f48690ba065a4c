#include "foundation/sync/CThreadImpl.h"

#include "foundation/errors/Errors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/sync/Mutex.h"

#include <array>
#include <process.h>

namespace lumo::win32 {

CThreadImpl::CThreadImpl(const ThreadStart& start) : start(start)
{
    // It is made at load, under the loader lock; asking for it here means that no second thread can see it half made.
    static_cast<void>(getGlobalMutex());
    P<CThreadImpl> threadsReference{this};

    SetLastError(ERROR_SUCCESS);
    handle = KernelHandle{reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, run, this, 0, nullptr))};
    if (!handle) {
        if (GetLastError() == ERROR_SUCCESS)
            throw CError(L"Error creating thread."_s);
        throwLastWin32Error(L"Error creating thread (%ERRORDESC%).");
    }
    static_cast<void>(threadsReference.detach());
}

unsigned __stdcall CThreadImpl::run(void* self)
{
    const auto thread = P<CThreadImpl>::adopt(static_cast<CThreadImpl*>(self));
    try {
        thread->start.function(thread->start.userData);
    } catch (...) {
        // Nobody is there to catch it, and letting it go would end the host's process.
    }
    thread->storageManager->clearThread();
    thread->endSignal->set();
    return 0;
}

void CThreadImpl::join(int32_t timeoutMillis)
{
    if (timeoutMillis == 0)
        endSignal->wait(-1);
    else if (!endSignal->wait(timeoutMillis))
        throw CError(L"timeout for thread join reached"_s);
}

void CThreadImpl::setPriority(int32_t level)
{
    static constexpr std::array priorities{
        THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL};

    const bool isKnown = level >= 0 && level < std::ssize(priorities);
    if (!SetThreadPriority(handle.get(), isKnown ? priorities[level] : THREAD_PRIORITY_NORMAL))
        throw CError(L"Error setting thread priority"_s);
}

} // namespace lumo::win32
