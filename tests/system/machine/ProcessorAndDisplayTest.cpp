#include "foundation/object/Cast.h"
#include "system/ISystem.h"
#include "system/machine/CDisplayInformation.h"
#include "system/machine/CProcessorInformation.h"
#include "tests/support/FakeCall.h"
#include "tests/support/PrintString.h"
#include "tests/system/machine/ExampleProcessor.h"

#include <gtest/gtest.h>

namespace lumo::win32 {
namespace {

using support::ExampleProcessor;
using support::FakeCall;

std::array<int32_t, 7> signatureOf(const IProcessorInformation& cpu)
{
    return {cpu.getStepping(),      cpu.getModel(),          cpu.getFamily(),    cpu.getType(),
            cpu.getExtendedModel(), cpu.getExtendedFamily(), cpu.getBrandIndex()};
}

std::array<int32_t, 3> cacheOf(const IProcessorInformation& cpu)
{
    return {cpu.getCacheLineSize(), cpu.getCacheAssociativity(), cpu.getCacheSize()};
}

std::array<int32_t, 7> numbersOf(const IBase* setting)
{
    const IDisplaySetting& mode = *checkedDynamicCast<IDisplaySetting>(setting);
    return {mode.getWidth(), mode.getHeight(), mode.getFrequency(), mode.getBitsPerPixel(),
            mode.getX(),     mode.getY(),      mode.getLogPixels()};
}

TEST(Processor, IsReadFromItsLeaves)
{
    const CProcessorInformation cpu = ExampleProcessor{}.describe();
    EXPECT_EQ(cpu.getVendor(), L"ExampleChips");
    EXPECT_EQ(cpu.getBrand(), L"Test CPU @ 3.00GHz");
    EXPECT_EQ(signatureOf(cpu), (std::array{10, 14, 6, 2, 9, 0x81, 0x97}));
    EXPECT_EQ(cacheOf(cpu), (std::array{0xC0, 9, 0x8100}));
    EXPECT_EQ(cpu.getProcessorCount(), 8);
}

TEST(Processor, IgnoresLeavesBeyondItsHighest)
{
    ExampleProcessor example;
    example.leaves[0].eax = 3;
    example.leaves[0x80000000].eax = 0x80000005;
    EXPECT_EQ(example.describe().getCoreCount(), 0);
    EXPECT_EQ(example.describe().getBrand(), L"Test CPU @ 3.00GHz");
    EXPECT_EQ(cacheOf(example.describe()), (std::array<int32_t, 3>{}));

    example.leaves[0].eax = 0;
    example.leaves[0x80000000].eax = 2;
    EXPECT_EQ(signatureOf(example.describe()), (std::array<int32_t, 7>{}));
    EXPECT_EQ(example.describe().getBrand(), L"");
}

TEST(Processor, CountsUpTo64Cores)
{
    for (const auto& [eax, cores] :
         {std::pair{0x1C004121u, 8}, {0xFC004121, 64}, {0x80004121, 33}, {0x00000121, 1}, {0x1C00410F, 0}}) {
        ExampleProcessor example;
        example.leaves[4].eax = eax;
        EXPECT_EQ(example.describe().getCoreCount(), cores);
    }
}

TEST(Processor, OfThisMachineIsKnown)
{
    const P<IProcessorInformation> cpu = getSystem()->getProcessorInformation();
    EXPECT_EQ(cpu->getVendor().getLength(), 12);
    EXPECT_GT(cpu->getFamily(), 0);
    EXPECT_EQ(cpu->getProcessorCount(), getSystem()->getProcessorCount());
}

TEST(Displays, AreThoseOnTheDesktopWithTheirModes)
{
    // Device "1" is not attached, and only device "0" has modes.
    DisplayFunctions functions;
    functions.enumDevices = FakeCall{[](LPCWSTR, DWORD index, DISPLAY_DEVICEW* device, DWORD) {
        device->DeviceName[0] = static_cast<wchar_t>(L'0' + index);
        std::wcscpy(device->DeviceString, L"  Graphics card ");
        device->StateFlags = index == 1 ? DISPLAY_DEVICE_MIRRORING_DRIVER : DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
        return device->cb == sizeof *device && index < 3;
    }};
    functions.enumSettings = FakeCall{[](LPCWSTR name, DWORD index, DEVMODEW* mode) {
        const bool isCurrent = index == ENUM_CURRENT_SETTINGS;
        mode->dmPelsWidth = isCurrent ? 1920 : 640 + index;
        mode->dmPelsHeight = 1080;
        mode->dmDisplayFrequency = 60;
        mode->dmBitsPerPel = 32;
        mode->dmPosition = {-1920, 5};
        mode->dmLogPixels = 96;
        return mode->dmSize == sizeof *mode && name[0] == L'0' && (isCurrent || index < 2);
    }};

    const P<IArray> displays = listDisplays(functions);
    ASSERT_EQ(displays->getCount(), 2);

    const IDisplayInformation& first = *checkedDynamicCast<IDisplayInformation>(displays->get(0));
    EXPECT_EQ(first.getDeviceString(), L"Graphics card");
    EXPECT_EQ(numbersOf(first.getCurrentSetting().get()), (std::array{1920, 1080, 60, 32, -1920, 5, 96}));
    ASSERT_EQ(first.getSettings()->getCount(), 2);
    EXPECT_EQ(numbersOf(first.getSettings()->get(1))[0], 641);

    const IDisplayInformation& mute = *checkedDynamicCast<IDisplayInformation>(displays->get(1));
    EXPECT_EQ(numbersOf(mute.getCurrentSetting().get()), (std::array<int32_t, 7>{}));
    EXPECT_TRUE(mute.getSettings()->isEmpty());
}

TEST(Displays, OfThisMachineAreItsMonitors)
{
    const P<IArray> displays = getSystem()->getDisplays();
    ASSERT_GT(displays->getCount(), 0);
    EXPECT_LE(displays->getCount(), GetSystemMetrics(SM_CMONITORS));
    EXPECT_GT(checkedDynamicCast<IDisplayInformation>(displays->get(0))->getCurrentSetting()->getWidth(), 0);
}

} // namespace
} // namespace lumo::win32
