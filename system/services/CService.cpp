#include "system/services/CService.h"

#include "foundation/text/format/CStringFormat.h"

#include <algorithm>
#include <new>
#include <span>

namespace lumo::win32 {
namespace {

// In milliseconds.
constexpr uint32_t defaultTimeout = 30000;
constexpr uint32_t shortestTimeout = 1000;
constexpr DWORD shortestPause = 1000;
constexpr DWORD longestPause = 10000;

bool isSettled(ServiceState state)
{
    return state == ServiceState::stopped || state == ServiceState::running || state == ServiceState::paused;
}

ServiceAnswer toAnswer(ServiceState state, bool isSo)
{
    if (state == ServiceState::unknown)
        return ServiceAnswer::unknown;
    return isSo ? ServiceAnswer::yes : ServiceAnswer::no;
}

} // namespace

/// A request to change the state, and the names under which its outcome is traced.
struct CService::Request {
    const char* operation;
    const char* verb;
    ServiceState wanted;
};

const CService::Request CService::startRequest{"Start", "start", ServiceState::running};
const CService::Request CService::stopRequest{"Stop", "stop", ServiceState::stopped};

template <class... Arguments>
void CService::trace(const char* format, const Arguments&... arguments) const
{
    functions.outputDebugString(WideText(formatString(format, arguments...)).c_str());
}

bool CService::Start()
{
    const ServiceState before = getState(true, defaultTimeout);
    if (before == ServiceState::running)
        return true;
    if (before == ServiceState::paused && !Stop())
        return false;

    const auto connection = openForControl();
    if (!connection)
        return false;
    const SC_HANDLE service = connection->service.get();

    const ServiceState state = GetRealServiceState(service, true, defaultTimeout);
    if (state == ServiceState::unknown)
        return false;
    if (state != ServiceState::stopped) {
        lastError = ERROR_SERVICE_ALREADY_RUNNING;
        trace("CService::Start (%s) -> service already running\n", name);
        return false;
    }
    return settle(startRequest, service, functions.startService(service, 0, nullptr));
}

bool CService::Stop()
{
    if (getState(true, defaultTimeout) == ServiceState::stopped)
        return true;

    const auto connection = openForControl();
    if (!connection)
        return false;
    const SC_HANDLE service = connection->service.get();

    // If one of them stays up, Windows refuses the next call and says why.
    stopDependents(*connection);

    SERVICE_STATUS status{};
    return settle(stopRequest, service, functions.controlService(service, SERVICE_CONTROL_STOP, &status));
}

bool CService::settle(const Request& request, SC_HANDLE service, bool isSent)
{
    if (!isSent) {
        lastError = GetLastError();
        trace("CService::%s (%s) -> can not %s (%d)\n", request.operation, name, request.verb, lastError);
        return false;
    }
    if (GetRealServiceState(service, false, defaultTimeout) != request.wanted) {
        lastError = ERROR_SERVICE_REQUEST_TIMEOUT;
        trace("CService::%s (%s) -> %s wait timeout\n", request.operation, name, request.verb);
        return false;
    }
    trace("CService::%s (%s) -> success\n", request.operation, name);
    return true;
}

ServiceState CService::getState(bool wait, uint32_t timeout)
{
    const auto connection = open("getState", SC_MANAGER_CONNECT, SERVICE_QUERY_STATUS);
    if (!connection)
        return ServiceState::unknown;

    const ServiceState state = GetRealServiceState(connection->service.get(), !wait, timeout);
    trace("CService::getState (%s) -> Returned: %d\n", name, state);
    return state;
}

ServiceAnswer CService::isRunning()
{
    const ServiceState state = getState(false, defaultTimeout);
    return toAnswer(state, state != ServiceState::stopped);
}

ServiceAnswer CService::isStopped()
{
    const ServiceState state = getState(false, defaultTimeout);
    return toAnswer(state, state == ServiceState::stopped);
}

ServiceState CService::GetRealServiceState(SC_HANDLE service, bool noWait, uint32_t timeout)
{
    const DWORD startTime = functions.getTickCount();
    if (!service || service == INVALID_HANDLE_VALUE) {
        lastError = ERROR_INVALID_HANDLE;
        trace("CService::GetRealServiceState -> invalid service handle\n");
        return ServiceState::unknown;
    }

    for (std::optional<ServiceState> pending;;) {
        SERVICE_STATUS_PROCESS status{};
        if (!queryStatus(service, status)) {
            lastError = GetLastError();
            trace("CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n", lastError);
            return ServiceState::unknown;
        }
        if (pending && functions.getTickCount() - startTime > std::max(timeout, shortestTimeout)) {
            lastError = ERROR_SERVICE_REQUEST_TIMEOUT;
            trace("CService::GetRealServiceState -> QueryServiceStatusEx timed out (%d)\n", lastError);
            return *pending;
        }

        const auto state = static_cast<ServiceState>(status.dwCurrentState);
        if (noWait || isSettled(state))
            return state;
        pending = state;
        functions.sleep(std::clamp(status.dwWaitHint / 10, shortestPause, longestPause));
    }
}

std::optional<CService::Connection> CService::open(const char* operation, DWORD managerAccess, DWORD serviceAccess)
{
    const WideText wideName{name};
    Handle manager = own(functions.openManager(nullptr, nullptr, managerAccess));
    Handle service = own(manager ? functions.openService(manager.get(), wideName.c_str(), serviceAccess) : nullptr);
    if (service)
        return Connection{std::move(manager), std::move(service)};

    lastError = GetLastError();
    trace("CService::%s -> %s failed (%d)\n", operation, manager ? "OpenService" : "OpenSCManager", lastError);
    return std::nullopt;
}

/// Its failures are reported under "Start", when stopping too.
std::optional<CService::Connection> CService::openForControl()
{
    return open("Start", SC_MANAGER_ALL_ACCESS, SERVICE_ALL_ACCESS);
}

bool CService::queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) const
{
    DWORD needed = 0;
    return functions.queryStatus(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                                 &needed);
}

/// Gives up at the first that does not stop. They share one time-out.
void CService::stopDependents(const Connection& connection) const
{
    const DWORD startTime = functions.getTickCount();
    const SC_HANDLE service = connection.service.get();
    DWORD size = 0;
    DWORD count = 0;
    if (functions.enumDependents(service, SERVICE_ACTIVE, nullptr, 0, &size, &count) ||
        GetLastError() != ERROR_MORE_DATA)
        return;

    const std::unique_ptr<std::byte[]> buffer{new (std::nothrow) std::byte[size]{}};
    auto* dependents = reinterpret_cast<ENUM_SERVICE_STATUSW*>(buffer.get());
    if (!dependents || !functions.enumDependents(service, SERVICE_ACTIVE, dependents, size, &size, &count))
        return;

    for (const ENUM_SERVICE_STATUSW& dependent : std::span{dependents, count}) {
        if (!stopDependent(connection.manager.get(), dependent.lpServiceName, startTime))
            return;
    }
}

bool CService::stopDependent(SC_HANDLE manager, const wchar_t* dependentName, DWORD startTime) const
{
    const Handle dependent = own(functions.openService(manager, dependentName, SERVICE_STOP | SERVICE_QUERY_STATUS));
    SERVICE_STATUS first{};
    if (!dependent || !functions.controlService(dependent.get(), SERVICE_CONTROL_STOP, &first))
        return false;

    SERVICE_STATUS_PROCESS status{};
    status.dwCurrentState = first.dwCurrentState;
    status.dwWaitHint = first.dwWaitHint;
    while (status.dwCurrentState != SERVICE_STOPPED) {
        // A service may claim any hint, INFINITE too. No pause needs to be longer than the whole time-out.
        functions.sleep(std::min<DWORD>(status.dwWaitHint, defaultTimeout));
        if (!queryStatus(dependent.get(), status))
            return false;
        if (status.dwCurrentState != SERVICE_STOPPED && functions.getTickCount() - startTime > defaultTimeout)
            return false;
    }
    return true;
}

P<IWin32Service> makeService(const char* name)
{
    return makeObject<CService>(name);
}

} // namespace lumo::win32
