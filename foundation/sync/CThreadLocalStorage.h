#pragma once

#include "foundation/object/CObject.h"
#include "foundation/sync/CThreadLocalStorageManager.h"

namespace lumo {

/// A number and an object for each thread: 0 and null until that thread stores its own.
class IThreadLocalStorage : public virtual IBase {
public:
    virtual void setValue(int32_t value) = 0;
    virtual int32_t getValue() const = 0;

    /// Keeps a reference to the object, which may be null.
    virtual void setObject(IBase* object) = 0;
    virtual IBase* getObject() const = 0;
};

class CThreadLocalStorage final : public CObject, public virtual IThreadLocalStorage {
public:
    CThreadLocalStorage() = default;
    CThreadLocalStorage(const CThreadLocalStorage&) = delete;
    ~CThreadLocalStorage() override { manager->freeIndex(index); }

    void setValue(int32_t value) override { manager->setValue(index, value); }
    int32_t getValue() const override { return manager->getValue(index); }
    void setObject(IBase* object) override { manager->setObject(index, object); }
    IBase* getObject() const override { return manager->getObject(index); }

private:
    const P<CThreadLocalStorageManager> manager = getThreadLocalStorageManager();
    const int32_t index = manager->allocateIndex();
};

/// The slot in which `CException::what` keeps each thread's text.
CThreadLocalStorage* getThreadLocalStorage();

} // namespace lumo
