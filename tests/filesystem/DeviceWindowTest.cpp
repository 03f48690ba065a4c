// The one window of the file system that broadcasts must reach, and that no player's decoding thread has.

#include "filesystem/CFileSystem.h"
#include "tests/filesystem/VolumeLog.h"
#include "tests/support/HostLoop.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <algorithm>
#include <vector>

namespace lumo::win32 {
namespace {

using namespace support;

TEST(DeviceWindow, IsMadeByTheFirstVolumeListenerAndHearsItsDrivesWhileItsThreadPumps)
{
    // Other tests may have left some.
    const std::vector<HWND> before = findThreadsTopLevelWindows();
    const P<IFileSystem> files = createFileSystem();
    EXPECT_EQ(findThreadsTopLevelWindows(), before);

    String log;
    VolumeLog listener{L"a", log};
    files->addVolumeListener(listener);
    files->addVolumeListener(listener);
    std::vector<HWND> made = findThreadsTopLevelWindows();
    std::erase_if(made, [&](HWND window) { return std::ranges::count(before, window) > 0; });
    ASSERT_EQ(made.size(), 1u);

    // As the system's broadcast delivers it: sent to each top-level window, and handled when the thread pumps.
    DEV_BROADCAST_VOLUME volume{sizeof volume, DBT_DEVTYP_VOLUME, 0, 1 << 3, 0};
    SendMessageW(made[0], WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
    EXPECT_EQ(log, L"a+file:///D:/ a+file:///D:/ ");

    files->removeVolumeListener(listener);
    files->removeVolumeListener(listener);
}

} // namespace
} // namespace lumo::win32
