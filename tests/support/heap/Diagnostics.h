#pragma once

// Reporting from a process that can no longer be trusted: nothing here calls operator new.

#include <array>

namespace support {

/// Return addresses, innermost first. The unused ones are null.
using CallStack = std::array<void*, 12>;

/// The stack of the caller, less its `skipped` innermost frames.
CallStack captureCallStack(unsigned skipped = 0);

/// The stack that led to a faulting instruction, for an exception filter.
CallStack captureCallStackAt(void* instruction);

/// The stack of another thread of this process, which must be suspended. Best effort: a 32-bit frame that keeps no
/// frame pointer hides the frames above it.
CallStack captureCallStackOf(void* thread);

/// Prints lines of the form "  at MODULE ADDRESS", which scripts/test turns into function names.
void print(const CallStack& stack);

/// Ends the process at once, with a failing status.
[[noreturn]] void failProcess();

} // namespace support
