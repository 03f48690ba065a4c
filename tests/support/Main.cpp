// The main function of every test program. Whatever goes wrong ends it with a failing status and the test's name.

#include "foundation/win32/UniqueHandle.h"
#include "tests/support/heap/Diagnostics.h"
#include "tests/support/heap/GuardedHeap.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace support {
namespace {

using lumo::win32::KernelHandle;

std::atomic<const char*> runningTest;
std::atomic<DWORD> timeOfProgress;
LPTOP_LEVEL_EXCEPTION_FILTER runtimeFilter;

[[noreturn]] void fail(const char* fault, const CallStack& stack = {})
{
    const char* test = runningTest;
    std::fprintf(stderr, "%s %s%s\n", fault, test ? "in " : "outside the tests", test ? test : "");
    print(stack);
    failProcess();
}

const char* describe(const EXCEPTION_RECORD& exception)
{
    switch (exception.ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
        if (const char* fault = guarded_heap::explainFault(reinterpret_cast<void*>(exception.ExceptionInformation[1])))
            return fault;
        return "access violation";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        // Under emulation, where the 32-bit programs run, a bad access arrives with this code too.
        return sizeof(void*) == 4 ? "crash" : "undefined behaviour trapped";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "division by zero";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    default: return "crash";
    }
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* crash)
{
    // The runtime's filter is how an uncaught C++ exception gets to std::terminate.
    if (runtimeFilter && runtimeFilter(crash) == EXCEPTION_CONTINUE_EXECUTION)
        return EXCEPTION_CONTINUE_EXECUTION;
    fail(describe(*crash->ExceptionRecord), captureCallStackAt(crash->ExceptionRecord->ExceptionAddress));
}

void failOnCrash()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    runtimeFilter = SetUnhandledExceptionFilter(onCrash);
    std::signal(SIGABRT, [](int) { fail("abort", captureCallStack(1)); });
    std::atexit([] {
        if (runningTest)
            fail("exit", captureCallStack(1));
    });
}

/// Where every other thread stands, for a hang: one of them is usually waiting for another. Each is held still only
/// while its stack is read, since it may hold a lock that printing needs.
DWORD WINAPI printThreads(void*)
{
    const KernelHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL found = Thread32First(snapshot.get(), &entry); found; found = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId())
            continue;
        const KernelHandle thread{OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, false, entry.th32ThreadID)};
        if (!thread)
            continue;
        CallStack stack{};
        if (SuspendThread(thread.get()) != static_cast<DWORD>(-1)) {
            stack = captureCallStackOf(thread.get());
            ResumeThread(thread.get());
        }
        std::fprintf(stderr, "thread %lu:\n", entry.th32ThreadID);
        print(stack);
    }
    return 0;
}

/// Reading another thread's stack can itself wait for a lock that a hung thread holds, so it gets a while, not for
/// ever.
void printThreadsBriefly()
{
    if (const KernelHandle printer{CreateThread(nullptr, 0, printThreads, nullptr, 0, nullptr)})
        WaitForSingleObject(printer.get(), 10'000);
}

/// BEXO_TEST_TIMEOUT gives the seconds that one test may take.
DWORD WINAPI watchMainThread(HANDLE mainThread)
{
    const char* setting = std::getenv("BEXO_TEST_TIMEOUT");
    const DWORD limit = setting ? std::atoi(setting) : 120;
    while (WaitForSingleObject(mainThread, 1000) == WAIT_TIMEOUT) {
        const DWORD since = timeOfProgress;
        if ((GetTickCount() - since) / 1000 >= limit) {
            printThreadsBriefly();
            fail("time-out");
        }
    }

    // Wine ends a thread that has too little stack left to handle its own overflow.
    fail("stack overflow, or other sudden end of the main thread,");
}

void failOnHang()
{
    timeOfProgress = GetTickCount();
    HANDLE mainThread = OpenThread(SYNCHRONIZE, false, GetCurrentThreadId());
    CloseHandle(CreateThread(nullptr, 0, watchMainThread, mainThread, 0, nullptr));
}

class TestTracker final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        // Never freed: leaks are reported after GoogleTest is gone.
        runningTest = _strdup((std::string{test.test_suite_name()} + '.' + test.name()).c_str());
        timeOfProgress = GetTickCount();
        guarded_heap::setOwner(runningTest);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        guarded_heap::setOwner(nullptr);
        guarded_heap::checkFreedBlocks();
        runningTest = nullptr;
    }
};

/// GoogleTest makes its thread-local storage on first use and never frees it. No test should get the blame.
void warmUpGoogleTest()
{
    SCOPED_TRACE("");
}

} // namespace
} // namespace support

int main(int argc, char** argv)
{
    support::failOnCrash();
    support::failOnHang();

    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new support::TestTracker);
    support::warmUpGoogleTest();
    return RUN_ALL_TESTS();
}
