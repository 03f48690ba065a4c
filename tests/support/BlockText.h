/*
 * Converts byte strings to memory blocks and back, so that tests can write and compare a block's
 * content as text.
 */
#pragma once

#include "foundation/memory/CMemoryBlock.h"

#include <string>

namespace support {

inline lumo::P<lumo::IMemoryBlock> blockOf(std::string_view bytes)
{
    return lumo::makeObject<lumo::CMemoryBlock>(static_cast<int32_t>(bytes.size()), bytes.data());
}

inline std::string bytesOf(const lumo::IMemoryBlock& block)
{
    return {block.getConstData(), block.getConstData() + block.getSize()};
}

} // namespace support
