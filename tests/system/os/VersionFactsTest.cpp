#include "system/os/VersionFacts.h"
#include "system/os/MachineState.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::win32;

namespace {

constexpr uint32_t x86 = 0, itanium = 6, x64 = 9;
constexpr bool workstation = true, server = false;

VersionFacts windows(uint32_t major, uint32_t minor, bool isWorkstation, uint32_t architecture, uint32_t suites = 0,
                     uint32_t product = 0)
{
    VersionFacts facts;
    facts.isKnown = true;
    facts.platformId = 2;
    facts.major = major;
    facts.minor = minor;
    facts.build = 77;
    facts.isWorkstation = isWorkstation;
    facts.architecture = architecture;
    facts.suites = suites;
    facts.product = product;
    return facts;
}

template <class Field, class Value>
VersionFacts with(VersionFacts facts, Field VersionFacts::*field, Value value)
{
    facts.*field = value;
    return facts;
}

} // namespace

TEST(WindowsNames, TellVersionEditionAndBitness)
{
    const auto as63 = [](const VersionFacts& facts) { return with(facts, &VersionFacts::isVersion63, true); };
    const std::pair<VersionFacts, const wchar_t*> cases[] = {
        {with(windows(6, 1, workstation, x64, 0, 1), &VersionFacts::servicePack, L"Service Pack 1"),
         L"Windows 7 Ultimate Edition Service Pack 1 (build 77), 64-bit"},
        {windows(6, 1, workstation, x86, 0, 48), L"Windows 7 Professional (build 77), 32-bit"},
        {windows(6, 1, server, x64, 0, 10), L"Windows Server 2008 R2 Enterprise Edition (build 77), 64-bit"},
        {windows(6, 0, workstation, x86, 0, 5), L"Windows Vista  (build 77), 32-bit"},
        {windows(6, 0, server, itanium, 0, 15),
         L"Windows Server 2008 Enterprise Edition for Itanium-based Systems (build 77)"},
        {windows(6, 2, workstation, x86, 0, 68), L"Windows 8 Premium E Edition (build 77), 32-bit"},
        {windows(6, 2, server, x64, 0, 7), L"Windows Server 2012 Standard Edition (build 77), 64-bit"},
        {as63(windows(6, 2, workstation, x64, 0, 4)), L"Windows 8.1 Enterprise Edition (build 77), 64-bit"},
        {as63(windows(6, 2, server, x64)), L"Windows Server 2012 R2  (build 77), 64-bit"},
        {windows(6, 3, workstation, x64, 0, 48), L"Professional (build 77), 64-bit"},
        {windows(10, 0, workstation, x64, 0, 48), L" (build 77), 64-bit"},
        {windows(5, 2, workstation, x64), L"Windows XP Professional x64 Edition (build 77)"},
        {with(windows(5, 2, server, x64, 0x2082), &VersionFacts::isServerR2, true),
         L"Windows Server 2003 R2, Datacenter x64 Edition (build 77)"},
        {windows(5, 2, server, x86, 0xA000), L"Windows Storage Server 2003Standard Edition (build 77)"},
        {windows(5, 2, server, x64, 0x8000), L"Windows Home ServerStandard x64 Edition (build 77)"},
        {windows(5, 2, server, x86, 0x4080), L"Windows Server 2003, Compute Cluster Edition (build 77)"},
        {windows(5, 2, server, x86, 0x0400), L"Windows Server 2003, Web Edition (build 77)"},
        {windows(5, 2, server, itanium), L"Windows Server 2003,  (build 77)"},
        {windows(5, 1, workstation, x86, 0x0200), L"Windows XP Home Edition (build 77)"},
        {windows(5, 1, workstation, x86), L"Windows XP Professional (build 77)"},
        {windows(5, 0, workstation, x86), L"Windows 2000 Professional (build 77)"},
        {windows(5, 0, server, x86, 0x0082), L"Windows 2000 Datacenter Server (build 77)"},
        {windows(5, 0, server, x86, 0x0002), L"Windows 2000 Advanced Server (build 77)"},
        {windows(5, 0, server, x86), L"Windows 2000 Server (build 77)"},
    };
    for (const auto& [facts, name] : cases)
        EXPECT_EQ(describeWindows(facts), L"Microsoft "_s + name);

    EXPECT_EQ(describeWindows({}), L"unsupported Windows verison.");
    for (const auto& old : {windows(4, 0, server, x86), with(windows(5, 0, server, x86), &VersionFacts::platformId, 1)})
        EXPECT_EQ(describeWindows(old), L"unsupported Windows verison. (Windows is older than W2000)");

    EXPECT_EQ(toOSVersion(windows(6, 2, workstation, x64)).minorVersion, 2u);
    EXPECT_EQ(toOSVersion(as63(windows(6, 2, workstation, x64))).minorVersion, 3u);
}

TEST(WindowsRanges, HoldTheirVersionsAndNoOthers)
{
    // One column for each range, in the order of the enumeration.
    const std::pair<WindowsVersion, std::string> cases[] = {
        {{false, 4, 0}, "........"}, {{false, 4, 10}, "x......."}, {{false, 4, 90}, "xx......"},
        {{true, 4, 90}, "........"}, {{true, 5, 0}, "xxx....."},   {{true, 5, 1}, "xxxxx..."},
        {{true, 5, 2}, "xxxxx..."},  {{true, 6, 0}, "xxx.xx.."},   {{true, 6, 1}, "xxx.xxx."},
        {{true, 6, 2}, "xxx.xxxx"},  {{true, 10, 0}, "xxx.xxxx"},
    };
    for (const auto& [version, expected] : cases) {
        std::string ranges;
        for (int range = 0; range <= static_cast<int>(WindowsRange::from8); ++range)
            ranges += isInRange(static_cast<WindowsRange>(range), version) ? 'x' : '.';
        EXPECT_EQ(ranges, expected) << version.major << '.' << version.minor;
    }
}

TEST(MachineState, TouchNeedsAReadyScreenAndAWindowsThatKnowsOfIt)
{
    for (const auto& [digitizer, touch] : {std::pair{0xC0, true}, {0x81, true}, {0x8E, false}, {0x41, false}}) {
        EXPECT_EQ(reportsTouchInput({true, 6, 1}, digitizer), touch) << digitizer;
        EXPECT_FALSE(reportsTouchInput({true, 5, 2}, digitizer));
    }
}

TEST(MachineState, ExecutionFlagsBecomeWindowsOwn)
{
    EXPECT_EQ(toExecutionState(2 | 4), 0x80000002u);
    EXPECT_EQ(toExecutionState(8), 1u);
    EXPECT_EQ(toExecutionState(~14), 0u);
}
