#pragma once

#include "system/CSystem.h"
#include "tests/support/HostLoop.h"

namespace support {

/// A system object for one test, because a quit is for good. Its timer ticks only when the test says so.
class SystemFixture : public QuietQueue {
protected:
    SystemFixture() { system->getWindowTimer()->setInterval(oneHour); }

    void postTick() { support::postTick(*system->getWindowTimer()); }

    lumo::P<lumo::win32::CSystem> system = lumo::makeObject<lumo::win32::CSystem>();
};

} // namespace support
