#pragma once

#include "foundation/io/StreamInterfaces.h"
#include "foundation/text/String.h"

namespace lumo {

/// What an `ISerializable` writes itself to. How a value is laid out is between a writer and its reader.
class ITypedOutStream : public virtual IOutStream {
public:
    virtual void writeBool(bool value) = 0;
    virtual void writeUInt16(uint16_t value) = 0;
    virtual void writeInt32(int32_t value) = 0;
    virtual void writeInt64(int64_t value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeString(const String& value) = 0;
};

/// Gives the values back in the order written, and raises `CEndOfStreamError` when there are no more.
class ITypedInStream : public virtual IInStream {
public:
    virtual bool readBool() = 0;
    virtual uint16_t readUInt16() = 0;
    virtual int32_t readInt32() = 0;
    virtual int64_t readInt64() = 0;
    virtual double readDouble() = 0;
    virtual String readString() = 0;
};

} // namespace lumo
