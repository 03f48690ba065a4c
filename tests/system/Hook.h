/*
 * Counts the calls that the system layer makes and passes each on to one function. The callbacks
 * for work, idle time and timers end in run, which counts before it calls, so that onCall already
 * sees the new number; messages get there too, by way of onMessage, if they are WM_APP. A test
 * sets the answers and reads the record through the public fields.
 */
#pragma once

#include "system/CSystem.h"
#include "tests/support/Probe.h"

#include <functional>
#include <string>

namespace support {

/// Fits wherever the system layer calls out, and runs the same function for every call.
class Hook final : public Probe,
                   public virtual lumo::IWorker,
                   public virtual lumo::IAction,
                   public virtual lumo::IWorkLoopListener,
                   public virtual lumo::win32::IWin32SystemMessageHandler,
                   public virtual lumo::win32::CMessageWindow::IMessageListener,
                   public virtual lumo::win32::CWindowTimer::ITimerListener {
public:
    explicit Hook(std::function<void()> onCall = [] {}) : onCall(std::move(onCall)) {}

    /// Adds its letter to a log.
    Hook(std::string& log, char letter) : Hook([&log, letter] { log += letter; }) {}

    void work() override { run(); }
    int64_t getLastWorkTime() const override { return 0; }
    int32_t getInterval() const override { return interval; }
    void addManager(lumo::IWorkerManager&) override { ++managerCount; }
    // Counts down even when it answers false: from 0 it leaves -1.
    bool removeManager(lumo::IWorkerManager&) override { return managerCount-- > 0; }
    void onIdle() override { run(); }
    void onTimer(lumo::win32::CWindowTimer&) override { run(); }

    void run() override
    {
        ++calls;
        onCall();
    }

    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            // Stored before the run, so that onCall can read them.
            parameters = {wParam, lParam};
            run();
        }
    }

    bool handleMessage(MSG& message) override
    {
        onMessage(message.message, message.wParam, message.lParam);
        return consumesMessages;
    }

    std::function<void()> onCall;
    int calls = 0;
    int managerCount = 0;
    int32_t interval = 0;
    bool consumesMessages = false;
    std::pair<WPARAM, LPARAM> parameters;
};

} // namespace support
