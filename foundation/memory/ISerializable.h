#pragma once

#include "foundation/object/IBase.h"

namespace lumo {

class ITypedInStream;
class ITypedOutStream;

/// An object that writes itself to a typed stream (foundation/memory/TypedStreams.h) and reads itself back.
class ISerializable : public virtual IBase {
public:
    virtual void serialize(ITypedOutStream& out) const = 0;

    /// False when what was read cannot be such an object. The stream's own errors pass through.
    virtual bool deserialize(ITypedInStream& in) = 0;
};

} // namespace lumo
