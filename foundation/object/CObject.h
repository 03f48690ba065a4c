#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/Interlocked.h"
#include "foundation/object/P.h"

#include <cstdint>

namespace lumo {

/// The reference count. It starts at 1, in a copy too: that first reference belongs to whoever made the object.
class CReferencable {
public:
    virtual ~CReferencable() = default;

    virtual void addRef() const { interlockedIncrement(&referenceCount); }
    virtual void release() const;

protected:
    CReferencable() = default;
    CReferencable(const CReferencable&) {}
    CReferencable& operator=(const CReferencable&) { return *this; }

    /// Called by the last release.
    virtual void destroy() const { delete this; }

    mutable int32_t referenceCount = 1;
};

/// The base of every implementation class.
class CObject : public CReferencable, public virtual IBase {
public:
    void addRef() const override { CReferencable::addRef(); }
    void release() const override { CReferencable::release(); }

    /// "class lumo::CArray object"
    String toString() const override;
};

/// A type's readable name: "class lumo::CArray".
String getTypeName(const std::type_info& type);

} // namespace lumo
