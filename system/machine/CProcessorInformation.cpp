#include "system/machine/CProcessorInformation.h"

#include <windows.h>

#include <cpuid.h>

namespace lumo::win32 {
namespace {

constexpr uint32_t vendorLeaf = 0;
constexpr uint32_t signatureLeaf = 1;
constexpr uint32_t topologyLeaf = 4;
constexpr uint32_t firstExtendedLeaf = 0x80000000;
constexpr uint32_t firstBrandLeaf = 0x80000002;
constexpr uint32_t lastBrandLeaf = 0x80000004;
constexpr uint32_t cacheLeaf = 0x80000006;

CpuidLeaf runCpuid(uint32_t leaf)
{
    CpuidLeaf answer;
    __cpuid_count(leaf, 0, answer.eax, answer.ebx, answer.ecx, answer.edx);
    return answer;
}

} // namespace

int32_t countProcessors()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return static_cast<int32_t>(system.dwNumberOfProcessors);
}

CProcessorInformation::CProcessorInformation() : CProcessorInformation(runCpuid, countProcessors()) {}

CProcessorInformation::CProcessorInformation(const std::function<CpuidLeaf(uint32_t leaf)>& cpuid,
                                             int32_t processorCount)
    : processorCount(processorCount)
{
    const CpuidLeaf first = cpuid(vendorLeaf);
    const uint32_t vendorText[] = {first.ebx, first.edx, first.ecx, 0};
    vendor = reinterpret_cast<const char*>(vendorText);

    // Asked for a leaf beyond its highest, a processor answers with the data of another.
    const uint32_t highestBasic = first.eax;
    const uint32_t highestExtended = cpuid(firstExtendedLeaf).eax;
    if (highestBasic >= signatureLeaf)
        signature = cpuid(signatureLeaf);
    if (highestBasic >= topologyLeaf)
        topology = cpuid(topologyLeaf);
    if (highestExtended >= cacheLeaf)
        cache = cpuid(cacheLeaf);
    if (highestExtended >= lastBrandLeaf) {
        const CpuidLeaf brandText[] = {cpuid(firstBrandLeaf), cpuid(firstBrandLeaf + 1), cpuid(lastBrandLeaf), {}};
        brand = String(reinterpret_cast<const char*>(brandText)).trim(L' ');
    }
}

} // namespace lumo::win32
