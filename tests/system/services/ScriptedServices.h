#pragma once

#include "foundation/text/StringConversion.h"
#include "system/services/CService.h"
#include "tests/support/FakeCall.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace support {

/// A service control manager with a clock of its own, which only sleeping advances.
class ScriptedServices : public testing::Test {
protected:
    struct Service {
        DWORD state = SERVICE_STOPPED;
        DWORD delay = 0; ///< How long starting and stopping take.
        DWORD waitHint = 0;
        DWORD requestTime = 0;
        std::vector<const wchar_t*> dependents = {};
    };

    ScriptedServices() { self = this; }
    ~ScriptedServices() override { EXPECT_EQ(openHandles, 0); }

    static lumo::win32::ServiceFunctions functions()
    {
        return {
            .openManager = FakeCall{[](auto, auto, DWORD access) {
                return open(self, access == SC_MANAGER_CONNECT || !self->fails("manager"));
            }},
            .openService = FakeCall{[](auto, LPCWSTR name, DWORD access) {
                const auto found = self->services.find(name);
                if (found == self->services.end())
                    return open(nullptr, fail(ERROR_SERVICE_DOES_NOT_EXIST));
                return open(&found->second, access == SERVICE_QUERY_STATUS || !self->fails("service"));
            }},
            .closeHandle = FakeCall{[](SC_HANDLE) { return self->openHandles--; }},
            .queryStatus = FakeCall{[](SC_HANDLE handle, auto, BYTE* status, auto...) {
                report(at(handle), *reinterpret_cast<SERVICE_STATUS_PROCESS*>(status));
                return !self->fails("query");
            }},
            .startService = FakeCall{[](SC_HANDLE handle, auto...) {
                return !self->fails("start") && request(at(handle), SERVICE_START_PENDING);
            }},
            .controlService = stop,
            .enumDependents = listDependents,
            .getTickCount = FakeCall{[] { return firstTick + self->now; }},
            .sleep = FakeCall{[](DWORD milliseconds) { self->now += milliseconds; }},
            .outputDebugString = FakeCall{[](LPCWSTR line) { self->lines.push_back(line); }},
        };
    }

    std::map<std::wstring, Service> services;
    /// This call is denied: "manager" or "service" (opening for control), "query", "start" or "stop".
    std::string_view failingCall;
    std::vector<lumo::String> lines;
    DWORD now = 0;

private:
    /// The tick count wraps within every wait.
    static constexpr DWORD firstTick = MAXDWORD - 500;

    static bool fail(DWORD error)
    {
        SetLastError(error);
        return false;
    }

    bool fails(std::string_view call) const { return call == failingCall && !fail(ERROR_ACCESS_DENIED); }

    static SC_HANDLE open(void* object, bool succeeds)
    {
        self->openHandles += succeeds;
        return succeeds ? static_cast<SC_HANDLE>(object) : nullptr;
    }

    static Service& at(SC_HANDLE handle) { return *reinterpret_cast<Service*>(handle); }

    static DWORD stateOf(const Service& service)
    {
        if (self->now - service.requestTime < service.delay)
            return service.state;
        if (service.state == SERVICE_START_PENDING)
            return SERVICE_RUNNING;
        return service.state == SERVICE_STOP_PENDING ? SERVICE_STOPPED : service.state;
    }

    template <class Status>
    static void report(const Service& service, Status& status)
    {
        status.dwCurrentState = stateOf(service);
        status.dwWaitHint = service.waitHint;
    }

    static bool request(Service& service, DWORD pendingState)
    {
        service.state = pendingState;
        service.requestTime = self->now;
        return true;
    }

    static BOOL WINAPI stop(SC_HANDLE handle, DWORD, SERVICE_STATUS* status)
    {
        for (const wchar_t* name : at(handle).dependents) {
            if (stateOf(self->services[name]) != SERVICE_STOPPED)
                return fail(ERROR_DEPENDENT_SERVICES_RUNNING);
        }
        if (self->fails("stop"))
            return false;
        request(at(handle), SERVICE_STOP_PENDING);
        report(at(handle), *status);
        return true;
    }

    static BOOL WINAPI listDependents(SC_HANDLE handle, DWORD, ENUM_SERVICE_STATUSW* list, DWORD size, DWORD* needed,
                                      DWORD* count)
    {
        *needed = static_cast<DWORD>(at(handle).dependents.size() * sizeof *list);
        if (size < *needed)
            return fail(ERROR_MORE_DATA);
        *count = 0;
        for (const wchar_t* name : at(handle).dependents)
            list[(*count)++].lpServiceName = const_cast<wchar_t*>(name);
        return true;
    }

    static inline ScriptedServices* self;
    int openHandles = 0;
};

} // namespace support
