#pragma once

// The heap behind operator new in the checked build, since MinGW has no AddressSanitizer. Any fault ends the process.
//
// - Every block lies between guard bytes, and once freed is poisoned and held back for a while. That is cheap, and
//   catches writes beyond a block or to a freed one, and double frees.
// - An owner's first few thousand small blocks also get a page each, which ends at an inaccessible one and becomes
//   inaccessible itself when freed. That is dear, but catches reads too, at the instruction that makes them.
// - A block that has an owner and outlives the static destructors is a leak. No earlier moment would do: services are
//   made on first use, by whichever test comes first, and live until exit.

#include <cstddef>

namespace support::guarded_heap {

/// Null if there is no memory.
void* allocate(std::size_t size) noexcept;

/// Returns the size that the block was allocated with.
std::size_t release(void* memory) noexcept;

/// Names whom new blocks are blamed on, on every thread; null for nobody. The text must last as long as the process.
void setOwner(const char* owner) noexcept;

/// Checks the freed blocks that are being held back, and lets them go.
void checkFreedBlocks() noexcept;

/// What an access violation at this address means, or null if the address is not ours.
const char* explainFault(const void* address) noexcept;

} // namespace support::guarded_heap
