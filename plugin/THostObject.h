#pragma once

#include "foundation/object/Interlocked.h"
#include "plugin/QXRAudioSource.h"

/// The reference count of an object that the host owns. It adds nothing to the host's vtables: having no virtual
/// destructor, it deletes the object as the final class `Derived`.
template <class Derived, class... Interfaces>
class THostObject : public Interfaces... {
public:
    HRESULT __stdcall QueryInterface(REFIID iid, void** face) override
    {
        if (!face)
            return E_INVALIDARG;
        IUnknown* found = static_cast<Derived*>(this)->findFace(iid);
        if (!found)
            return E_NOINTERFACE;
        AddRef();
        *face = found;
        return S_OK;
    }

    ULONG __stdcall AddRef() override { return lumo::interlockedAdd(&referenceCount, 1) + 1; }

    ULONG __stdcall Release() override
    {
        if (lumo::interlockedDecrementNonZero(&referenceCount))
            return 1;
        delete static_cast<Derived*>(this);
        return 0;
    }

private:
    int32_t referenceCount = 1;
};

/// Answers a query of the host's.
template <class Value>
HRESULT answer(Value* out, std::type_identity_t<Value> value)
{
    if (!out)
        return E_INVALIDARG;
    *out = value;
    return S_OK;
}
