#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/String.h"
#include "system/services/IWin32Service.h"

#include <windows.h>
#include <winsvc.h>

#include <memory>
#include <optional>

namespace lumo::win32 {

/// All that `CService` asks of Windows.
struct ServiceFunctions {
    decltype(OpenSCManagerW)* openManager = OpenSCManagerW;
    decltype(OpenServiceW)* openService = OpenServiceW;
    decltype(CloseServiceHandle)* closeHandle = CloseServiceHandle;
    decltype(QueryServiceStatusEx)* queryStatus = QueryServiceStatusEx;
    decltype(StartServiceW)* startService = StartServiceW;
    decltype(ControlService)* controlService = ControlService;
    decltype(EnumDependentServicesW)* enumDependents = EnumDependentServicesW;
    decltype(GetTickCount)* getTickCount = GetTickCount;
    decltype(Sleep)* sleep = Sleep;
    decltype(OutputDebugStringW)* outputDebugString = OutputDebugStringW;
};

class CService final : public CObject, public virtual IWin32Service {
public:
    explicit CService(const String& name, const ServiceFunctions& functions = {}) : name(name), functions(functions) {}

    bool Start() override;
    bool Stop() override;
    ServiceState getState(bool wait, uint32_t timeout) override;
    ServiceAnswer isRunning() override;
    ServiceAnswer isStopped() override;
    uint32_t getLastError() const override { return lastError; }

    /// The state behind an open handle. When the wait runs out, it is the last one that was read in time.
    ServiceState GetRealServiceState(SC_HANDLE service, bool noWait, uint32_t timeout);

private:
    using Handle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, decltype(CloseServiceHandle)*>;

    struct Connection {
        Handle manager;
        Handle service;
    };

    struct Request;
    static const Request startRequest;
    static const Request stopRequest;

    Handle own(SC_HANDLE handle) const { return {handle, functions.closeHandle}; }
    std::optional<Connection> open(const char* operation, DWORD managerAccess, DWORD serviceAccess);
    std::optional<Connection> openForControl();
    bool queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) const;
    /// After the request was sent, or failed to be: waits for the state that it wants.
    bool settle(const Request& request, SC_HANDLE service, bool isSent);

    void stopDependents(const Connection& connection) const;
    bool stopDependent(SC_HANDLE manager, const wchar_t* dependentName, DWORD startTime) const;

    template <class... Arguments>
    void trace(const char* format, const Arguments&... arguments) const;

    String name;
    ServiceFunctions functions;
    uint32_t lastError = ERROR_SUCCESS;
};

} // namespace lumo::win32
