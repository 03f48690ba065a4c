#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/PFrail.h"

// What can be hooked into the system object's loops, besides workers.
namespace lumo {

class IAction : public virtual IBase {
public:
    virtual void run() = 0;
};

class IWorkLoopListener : public virtual IBase {
public:
    /// The message loop has found its queue empty.
    virtual void onIdle() = 0;
};

/// Called after each turn that handled a message or an action, and whenever the message loop is idle. Callers make
/// nodes with `new` and link them themselves; the system object deletes those that are still linked when it goes.
struct WorkLoopCallback {
    PFrail<IBase> target;
    void (*callback)(void* context) = nullptr;
    void* context = nullptr;
    WorkLoopCallback* next = nullptr;
};

} // namespace lumo
