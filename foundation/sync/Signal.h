#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

/// An event that one thread sets and others wait for. It stays set until it is reset.
class ISignal : public virtual IBase {
public:
    // False when the system refuses.
    virtual bool set() = 0;
    virtual bool reset() = 0;

    /// True when it is set.
    virtual bool poll() = 0;

    /// True when it was set in time. Only the low 32 bits count, so -1 waits without limit.
    virtual bool wait(int64_t timeoutMillis) = 0;
};

class ISignalFactory : public virtual IBase {
public:
    /// A signal that is not set.
    virtual P<ISignal> createSignal() = 0;
};

const P<ISignalFactory>& getSignalFactory();

P<ISignal> createSignal();
void initSignal(P<ISignal>& signal);

} // namespace lumo
