// The threading that the C++ runtime needs, in a form that can be unloaded.
//
// The runtime is linked into the DLL, and calls a handful of POSIX thread functions for static initialisation and for
// exceptions. MinGW's own are meant to last as long as the process: each load would leave behind a thread-local slot,
// several handles and some memory, and after about a thousand loads the host would abort. These take their place.
// Should the runtime ever want one that is not here, linking fails on duplicate symbols.

#include "system/windows/WindowClass.h"

#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <pthread.h>

namespace __gnu_cxx {
void __freeres(); // Frees the runtime's reserve for throwing when memory has run out.
}

namespace {

/// A slim lock owns no resource and is as large as a mutex, so it lives in the mutex's place.
SRWLOCK* asSlimLock(pthread_mutex_t* mutex)
{
    static_assert(sizeof(SRWLOCK) == sizeof(pthread_mutex_t));

    // A static mutex starts as one of these marks. The runtime never locks its "recursive" one twice.
    for (pthread_mutex_t mark : {PTHREAD_MUTEX_INITIALIZER, PTHREAD_RECURSIVE_MUTEX_INITIALIZER})
        std::atomic_ref{*mutex}.compare_exchange_strong(mark, {});
    return reinterpret_cast<SRWLOCK*>(mutex);
}

/// The runtime's one key, under which each thread that throws keeps its exceptions in flight. The values are also
/// listed, so that those of threads that outlive the library can be freed.
class ThreadValues {
public:
    int create(void (*destructor)(void*))
    {
        if (slot != TLS_OUT_OF_INDEXES)
            return EAGAIN;
        destroy = destructor;
        slot = TlsAlloc();
        return slot == TLS_OUT_OF_INDEXES ? EAGAIN : 0;
    }

    void* get() const
    {
        const Entry* entry = ownEntry();
        return entry ? entry->value : nullptr;
    }

    int set(void* value)
    {
        Entry* entry = ownEntry();
        if (!entry && !(entry = addOwnEntry()))
            return ENOMEM;
        entry->value = value;
        return 0;
    }

    void onThreadEnd()
    {
        if (Entry* entry = ownEntry()) {
            TlsSetValue(slot, nullptr);
            remove(entry);
        }
    }

    void onUnload()
    {
        while (first)
            remove(first);
        if (slot != TLS_OUT_OF_INDEXES)
            TlsFree(slot);
    }

private:
    struct Entry {
        void* value;
        Entry* next;
    };

    Entry* ownEntry() const
    {
        const DWORD error = GetLastError(); // TlsGetValue clears it.
        void* entry = slot == TLS_OUT_OF_INDEXES ? nullptr : TlsGetValue(slot);
        SetLastError(error);
        return static_cast<Entry*>(entry);
    }

    // Not operator new, which may throw and so come back here.
    Entry* addOwnEntry()
    {
        auto* entry = static_cast<Entry*>(std::calloc(1, sizeof(Entry)));
        if (entry) {
            TlsSetValue(slot, entry);
            AcquireSRWLockExclusive(&listLock);
            entry->next = first;
            first = entry;
            ReleaseSRWLockExclusive(&listLock);
        }
        return entry;
    }

    void remove(Entry* entry)
    {
        AcquireSRWLockExclusive(&listLock);
        Entry** link = &first;
        while (*link != entry)
            link = &(*link)->next;
        *link = entry->next;
        ReleaseSRWLockExclusive(&listLock);

        if (destroy && entry->value)
            destroy(entry->value);
        std::free(entry);
    }

    DWORD slot = TLS_OUT_OF_INDEXES;
    void (*destroy)(void*) = nullptr;
    SRWLOCK listLock = SRWLOCK_INIT;
    Entry* first = nullptr;
};

constinit ThreadValues threadValues;

/// Registered before any static object is made, so it runs when the last is gone and nothing can throw any more.
[[gnu::constructor(101)]] void registerLastRites()
{
    std::atexit([] {
        threadValues.onUnload();
        __gnu_cxx::__freeres();
    });
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processEnds)
{
    if (reason == DLL_THREAD_DETACH)
        threadValues.onThreadEnd();
    // Before the runtime destroys anything: a tick under way on the windows' thread finishes with every service still
    // there, and no later one comes in. When the process ends, its other threads are gone, wherever they were.
    if (reason == DLL_PROCESS_DETACH && !processEnds)
        lumo::win32::closeWindowEntry();
    return TRUE;
}

int pthread_once(pthread_once_t* once, void (*initialise)())
{
    constexpr pthread_once_t running = 1, done = 2;
    const std::atomic_ref state{*once};
    if (pthread_once_t fresh = PTHREAD_ONCE_INIT; state.compare_exchange_strong(fresh, running)) {
        initialise();
        state = done;
    }
    while (state != done)
        Sleep(1);
    return 0;
}

int pthread_mutex_init(pthread_mutex_t* mutex, const pthread_mutexattr_t*)
{
    *mutex = PTHREAD_MUTEX_INITIALIZER;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t*)
{
    return 0;
}

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    AcquireSRWLockExclusive(asSlimLock(mutex));
    return 0;
}

int pthread_mutex_unlock(pthread_mutex_t* mutex)
{
    ReleaseSRWLockExclusive(reinterpret_cast<SRWLOCK*>(mutex));
    return 0;
}

// Threads wait only when they race to initialise a static, and must expect to wake for nothing. So they poll.

int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* mutex)
{
    pthread_mutex_unlock(mutex);
    Sleep(1);
    return pthread_mutex_lock(mutex);
}

int pthread_cond_broadcast(pthread_cond_t*)
{
    return 0;
}

int pthread_key_create(pthread_key_t* key, void (*destructor)(void*))
{
    *key = 0;
    return threadValues.create(destructor);
}

void* pthread_getspecific(pthread_key_t)
{
    return threadValues.get();
}

int pthread_setspecific(pthread_key_t, const void* value)
{
    return threadValues.set(const_cast<void*>(value));
}

} // extern "C"
