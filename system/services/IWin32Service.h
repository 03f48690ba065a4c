#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo::win32 {

/// The numbers are Windows' own, apart from `unknown`: the state could not be read.
enum class ServiceState : uint32_t {
    unknown = 0,
    stopped = 1,
    startPending = 2,
    stopPending = 3,
    running = 4,
    continuePending = 5,
    pausePending = 6,
    paused = 7,
};

enum class ServiceAnswer : int32_t {
    unknown = 0,
    yes = 1,
    no = 2,
};

/// One Windows service, for one thread at a time. No operation raises: each outcome goes to the debugger output, and
/// each failure to `getLastError`. Starting and stopping block, for 30 seconds at each step that has to be awaited.
class IWin32Service : public virtual IBase {
public:
    /// True when it runs afterwards. A paused service is stopped first.
    virtual bool Start() = 0;

    /// True when it is stopped afterwards. The services that depend on it are stopped first.
    virtual bool Stop() = 0;

    /// With `wait`, a pending state is given that many milliseconds, at least 1000, to end.
    virtual ServiceState getState(bool wait, uint32_t timeout) = 0;

    /// A pending or paused service counts as running.
    virtual ServiceAnswer isRunning() = 0;
    virtual ServiceAnswer isStopped() = 0;

    /// The system error code of the latest failure. A success does not clear it.
    virtual uint32_t getLastError() const = 0;
};

/// The name is code-page text. The service need not exist.
P<IWin32Service> makeService(const char* name);

} // namespace lumo::win32
