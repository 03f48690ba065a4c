#pragma once

#include "system/machine/CProcessorInformation.h"

#include <cstring>
#include <map>

namespace support {

/// A processor's CPUID leaves, with every bit between the fields set.
struct ExampleProcessor {
    ExampleProcessor()
    {
        lumo::win32::CpuidLeaf& first = leaves[0];
        std::memcpy(&first.ebx, "Exam", 4);
        std::memcpy(&first.edx, "pleC", 4);
        std::memcpy(&first.ecx, "hips", 4);

        const char brand[] = "               Test CPU @ 3.00GHz               ";
        for (uint32_t part = 0; part < 3; ++part)
            std::memcpy(static_cast<void*>(&leaves[0x80000002 + part]), brand + 16 * part, 16);
    }

    lumo::win32::CProcessorInformation describe() const
    {
        return {[this](uint32_t leaf) { return leaves.at(leaf); }, 8};
    }

    std::map<uint32_t, lumo::win32::CpuidLeaf> leaves{
        {0, {.eax = 4}},
        {1, {.eax = 0xF819E6EA, .ebx = 0xFFFFFF97}},
        {4, {.eax = 0x1C004121}},
        {0x80000000, {.eax = 0x80000006}},
        {0x80000006, {.ecx = 0x81009FC0}},
    };
};

} // namespace support
