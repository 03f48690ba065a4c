/*
 * Keeps written values in a queue in memory, each with its type, and hands them back in the order
 * of writing. Writing adds at the back and reading removes from the front, so one object can serve
 * as both ends of a serialisation test. A read that does not match the write, in type or in
 * number, throws instead of converting. The remaining stream operations throw as well.
 */
#pragma once

#include "foundation/errors/Errors.h"
#include "foundation/io/IURI.h"
#include "foundation/memory/TypedStreams.h"

#include <deque>
#include <variant>

namespace support {

/// A typed stream that gives back what was written, and throws when a value is read as another type than it had.
class TypedTape final : public lumo::CObject,
                        public virtual lumo::ITypedOutStream,
                        public virtual lumo::ITypedInStream {
public:
    // The parameter's type picks the variant's alternative, so a value is tagged by the method
    // that wrote it: an Int32 cannot be read as an Int64, even if it would fit.
    void writeBool(bool value) override { values.emplace_back(value); }
    void writeUInt16(uint16_t value) override { values.emplace_back(value); }
    void writeInt32(int32_t value) override { values.emplace_back(value); }
    void writeInt64(int64_t value) override { values.emplace_back(value); }
    void writeDouble(double value) override { values.emplace_back(value); }
    void writeString(const lumo::String& value) override { values.emplace_back(value); }

    bool readBool() override { return take<bool>(); }
    uint16_t readUInt16() override { return take<uint16_t>(); }
    int32_t readInt32() override { return take<int32_t>(); }
    int64_t readInt64() override { return take<int64_t>(); }
    double readDouble() override { return take<double>(); }
    lumo::String readString() override { return take<lumo::String>(); }

    void write(const void* data, int32_t count) override
    {
        // Raw bytes are queued singly, so a block of 8 may be read back as 3 and 5, but not by
        // readInt64.
        for (int32_t index = 0; index < count; ++index)
            values.emplace_back(static_cast<const std::byte*>(data)[index]);
    }

    void readExact(void* buffer, int32_t count) override
    {
        // If this throws midway, the bytes before are already off the tape and in the buffer.
        for (int32_t index = 0; index < count; ++index)
            static_cast<std::byte*>(buffer)[index] = take<std::byte>();
    }

    bool isEndOfStream() const override { return values.empty(); }

    // Serialisation has no use for the rest.
    int32_t writeLax(const void*, int32_t) override { unused(); }
    int32_t readLax(void*, int32_t) override { unused(); }
    void copyFrom(lumo::IInStream&, void*, int32_t, lumo::ISignal*) override { unused(); }
    void copyTo(lumo::IOutStream&, void*, int32_t, lumo::ISignal*) override { unused(); }
    void skip(int32_t) override { unused(); }
    int32_t skipLax(int32_t) override { unused(); }
    void flush() override { unused(); }
    int64_t getPosition() const override { unused(); }
    int64_t getSize() const override { unused(); }
    bool isClosed() const override { unused(); }
    void close() override { unused(); }
    lumo::P<lumo::IURI> getURI() const override { unused(); }

private:
    // Being noreturn, it lets the methods above that have a result do without a return statement.
    [[noreturn]] static void unused() { throw lumo::CError(L"The tape has no such operation."); }

    template <class T>
    T take()
    {
        // at(0) throws on an empty tape and std::get on a wrong type, both before the pop, so a
        // refused value stays in front. The copy is needed because the pop destroys the original.
        const T value = std::get<T>(values.at(0));
        values.pop_front();
        return value;
    }

    std::deque<std::variant<std::byte, bool, uint16_t, int32_t, int64_t, double, lumo::String>> values;
};

} // namespace support
