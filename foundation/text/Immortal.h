#pragma once

#include "foundation/object/P.h"
#include "foundation/win32/SystemFunctions.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace lumo {

/// The one `T` of the process, made on first use in static storage and never destroyed. It is for the few objects that
/// strings rest on, which must work before the first initialiser and after the last destructor. `T` may own no heap
/// memory, which would leak at unload, and its constructor may not throw.
template <class Face, class T>
const P<Face>& getImmortal() noexcept
{
    enum class State { absent, underConstruction, ready };

    // All constant-initialised: the compiler adds neither a guard nor an exit handler.
    static constinit std::atomic<State> state{State::absent};
    alignas(T) static std::byte object[sizeof(T)];
    alignas(P<Face>) static std::byte pointer[sizeof(P<Face>)];

    while (state.load(std::memory_order_acquire) != State::ready) {
        State expected = State::absent;
        if (state.compare_exchange_strong(expected, State::underConstruction)) {
            new (pointer) P<Face>(P<Face>::adopt(new (object) T));
            state.store(State::ready, std::memory_order_release);
        } else {
            win32::sleepOneMillisecond();
        }
    }
    return *std::launder(reinterpret_cast<const P<Face>*>(pointer));
}

} // namespace lumo
