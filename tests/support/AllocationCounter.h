#pragma once

#include <cstddef>

namespace support {

/// Watches operator new and delete, on every thread, from its construction on. It does not see malloc, over-aligned
/// objects or another module's heap. A failing expectation allocates, so read the counter before making others.
class AllocationCounter {
public:
    AllocationCounter();

    /// How often operator new has been called.
    std::size_t allocations() const;

    /// Bytes allocated less bytes freed: negative if older blocks were freed.
    std::ptrdiff_t liveBytes() const;

private:
    std::size_t allocationsAtStart;
    std::size_t bytesAtStart;
};

} // namespace support
