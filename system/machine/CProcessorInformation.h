#pragma once

#include "foundation/object/CObject.h"
#include "system/machine/IProcessorInformation.h"

#include <functional>

namespace lumo::win32 {

/// The answer of the CPUID instruction for one leaf, at sub-leaf 0.
struct CpuidLeaf {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

class CProcessorInformation final : public CObject, public virtual IProcessorInformation {
public:
    /// Of this machine.
    CProcessorInformation();

    CProcessorInformation(const std::function<CpuidLeaf(uint32_t leaf)>& cpuid, int32_t processorCount);

    String getVendor() const override { return vendor; }
    String getBrand() const override { return brand; }
    int32_t getStepping() const override { return bits(signature.eax, 0, 3); }
    int32_t getModel() const override { return bits(signature.eax, 4, 7); }
    int32_t getFamily() const override { return bits(signature.eax, 8, 11); }
    int32_t getType() const override { return bits(signature.eax, 12, 13); }
    int32_t getExtendedModel() const override { return bits(signature.eax, 16, 19); }
    int32_t getExtendedFamily() const override { return bits(signature.eax, 20, 27); }
    int32_t getBrandIndex() const override { return bits(signature.ebx, 0, 7); }
    int32_t getCacheLineSize() const override { return bits(cache.ecx, 0, 7); }
    int32_t getCacheAssociativity() const override { return bits(cache.ecx, 12, 15); }
    int32_t getCacheSize() const override { return bits(cache.ecx, 16, 31); }
    int32_t getProcessorCount() const override { return processorCount; }
    int32_t getCoreCount() const override { return bits(topology.eax, 4, 7) ? bits(topology.eax, 26, 31) + 1 : 0; }

private:
    static constexpr int32_t bits(uint32_t word, int32_t lowest, int32_t highest)
    {
        return static_cast<int32_t>(word << (31 - highest) >> (31 - highest + lowest));
    }

    String vendor;
    String brand;
    CpuidLeaf signature;
    CpuidLeaf topology;
    CpuidLeaf cache;
    int32_t processorCount;
};

/// The logical processors that Windows gives this process.
int32_t countProcessors();

} // namespace lumo::win32
