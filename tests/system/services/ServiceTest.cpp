#include "tests/support/PrintString.h"
#include "tests/system/services/ScriptedServices.h"

namespace lumo::win32 {
namespace {

class ServiceControl : public support::ScriptedServices {
protected:
    Service& audio = services[L"audio"];
    CService service{L"audio", functions()};
};

TEST_F(ServiceControl, StartsAndStopsAndWaitsATenthOfTheHint)
{
    audio = {.delay = 2500, .waitHint = 20000};
    EXPECT_TRUE(service.Start());
    EXPECT_EQ(now, 4000u);

    audio.waitHint = 500000;
    EXPECT_TRUE(service.Stop());
    EXPECT_EQ(now, 14000u);
    EXPECT_EQ(service.getLastError(), 0u);
    EXPECT_EQ(lines, (std::vector<String>{
                         L"CService::getState (audio) -> Returned: 1\n", L"CService::Start (audio) -> success\n",
                         L"CService::getState (audio) -> Returned: 4\n", L"CService::Stop (audio) -> success\n"}));
}

TEST_F(ServiceControl, NeedsNoRightsWhenThereIsNothingToDo)
{
    failingCall = "manager";
    EXPECT_TRUE(service.Stop());
    audio.state = SERVICE_RUNNING;
    EXPECT_TRUE(service.Start());
}

TEST_F(ServiceControl, StopsAPausedServiceToStartIt)
{
    audio.state = SERVICE_PAUSED;
    failingCall = "stop";
    EXPECT_FALSE(service.Start());
    failingCall = {};
    EXPECT_TRUE(service.Start());
    EXPECT_EQ(service.getState(false, 0), ServiceState::running);
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_ACCESS_DENIED}) << "A success keeps the last error.";
}

TEST_F(ServiceControl, ReportsEachFailure)
{
    const struct {
        bool (CService::*operation)();
        DWORD state;
        std::string_view failingCall;
        DWORD error;
        const wchar_t* line;
    } cases[] = {
        {&CService::Start, SERVICE_STOPPED, "manager", 5, L"Start -> OpenSCManager failed (5)"},
        {&CService::Stop, SERVICE_RUNNING, "service", 5, L"Start -> OpenService failed (5)"},
        {&CService::Start, SERVICE_STOPPED, "query", 5, L"GetRealServiceState -> QueryServiceStatusEx failed (5)"},
        {&CService::Start, SERVICE_STOPPED, "start", 5, L"Start (audio) -> can not start (5)"},
        {&CService::Stop, SERVICE_RUNNING, "stop", 5, L"Stop (audio) -> can not stop (5)"},
        {&CService::Start, SERVICE_STOPPED, "", 1053, L"Start (audio) -> start wait timeout"},
        {&CService::Stop, SERVICE_RUNNING, "", 1053, L"Stop (audio) -> stop wait timeout"},
        {&CService::Start, SERVICE_START_PENDING, "", 1056, L"Start (audio) -> service already running"},
    };
    for (const auto& row : cases) {
        audio = {.state = row.state, .delay = INFINITE};
        failingCall = row.failingCall;
        now = 0;
        CService fresh{L"audio", functions()};
        EXPECT_FALSE((fresh.*row.operation)());
        EXPECT_EQ(lines.back(), L"CService::"_s + row.line + L"\n");
        EXPECT_EQ(fresh.getLastError(), row.error);
        EXPECT_EQ(now, row.failingCall.empty() ? 31000u : 0u);
    }
}

TEST_F(ServiceControl, WaitsAtLeastASecondAndDisregardsWhatComesLater)
{
    audio = {.state = SERVICE_START_PENDING, .delay = 1000};
    EXPECT_EQ(service.getState(true, 0), ServiceState::running);

    audio.delay = now + 2000;
    EXPECT_EQ(service.getState(true, 0), ServiceState::startPending);
    EXPECT_EQ(service.getLastError(), 1053u);
    EXPECT_EQ(lines.at(1), L"CService::GetRealServiceState -> QueryServiceStatusEx timed out (1053)\n");
}

TEST_F(ServiceControl, CountsEveryStateButStoppedAsRunning)
{
    for (DWORD state = SERVICE_STOPPED; state <= SERVICE_PAUSED; ++state) {
        audio = {.state = state, .delay = INFINITE};
        EXPECT_EQ(static_cast<int>(service.isRunning()), state == SERVICE_STOPPED ? 2 : 1);
        EXPECT_EQ(static_cast<int>(service.isStopped()), state == SERVICE_STOPPED ? 1 : 2);
    }
    EXPECT_EQ(now, 0u);
}

TEST_F(ServiceControl, KnowsNothingOfAMissingServiceOrHandle)
{
    CService missing{L"missing", functions()};
    EXPECT_EQ(missing.isRunning(), ServiceAnswer::unknown);
    EXPECT_EQ(missing.isStopped(), ServiceAnswer::unknown);
    EXPECT_EQ(lines.back(), L"CService::getState -> OpenService failed (1060)\n");

    EXPECT_EQ(missing.GetRealServiceState(nullptr, true, 0), ServiceState::unknown);
    EXPECT_EQ(missing.getLastError(), 6u);
    EXPECT_EQ(lines.back(), L"CService::GetRealServiceState -> invalid service handle\n");
}

TEST_F(ServiceControl, StopsItsDependentsFirstWithinOneTimeOut)
{
    const auto stopWithDependentsThatTake = [&](DWORD delay, DWORD waitHint = 4000) {
        now = 0;
        audio = {.state = SERVICE_RUNNING, .dependents = {L"mixer", L"player"}};
        services[L"mixer"] = services[L"player"] = {.state = SERVICE_RUNNING, .delay = delay, .waitHint = waitHint};
        return service.Stop();
    };
    EXPECT_TRUE(stopWithDependentsThatTake(16000));
    EXPECT_EQ(now, 32000u);

    EXPECT_FALSE(stopWithDependentsThatTake(20000));
    EXPECT_EQ(now, 32000u);
    EXPECT_EQ(service.getLastError(), DWORD{ERROR_DEPENDENT_SERVICES_RUNNING});

    // A dependant that claims to need forever is given the time-out, and not a pause without end.
    EXPECT_FALSE(stopWithDependentsThatTake(INFINITE, INFINITE));
    EXPECT_EQ(now, 60000u);
}

TEST(Service, IsAskedOfTheRealManager)
{
    EXPECT_NE(makeService("Spooler")->getState(false, 0), ServiceState::unknown);

    const P<IWin32Service> missing = makeService("lumo-no-such-service");
    EXPECT_EQ(missing->getState(true, 0), ServiceState::unknown);
    EXPECT_EQ(missing->getLastError(), DWORD{ERROR_SERVICE_DOES_NOT_EXIST});
    EXPECT_FALSE(missing->Start());
}

} // namespace
} // namespace lumo::win32
