// What exists from load to unload. Everything else is made on first use, and so is destroyed before these are: the
// services first, then the class name, then the process-wide mutex, and its factory last.
//
// The Base64 alphabet, the case tables, the encodings and the shared strings are constants that need no initialiser,
// which is what lets a String be made here, or in a service's destructor, without the registry.

#include "foundation/object/Startup.h"

#include "foundation/sync/Mutex.h"

namespace lumo {

const P<IMutex>& getGlobalMutex()
{
    static const P<IMutex> mutex = createMutex();
    return mutex;
}

// Made under the loader lock, before a second thread of ours can run.
[[maybe_unused]] static const P<IMutex>& globalMutex = getGlobalMutex();

const String messageWindowClassName = L"lumo.win32.CMessageWindow.WindowClass"_s;

} // namespace lumo
