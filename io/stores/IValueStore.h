#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/io/StreamInterfaces.h"
#include "foundation/memory/IMemoryBlock.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

/// Two bits, which each kind of store heeds in its own way.
enum class OpenMode : int32_t {
    read = 1,
    write = 2, ///< Also creates what is missing.
    readWrite = 3,
};

constexpr bool hasFlag(OpenMode mode, OpenMode flag)
{
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

/// A tree of settings: each store holds named values and named sub-stores. No store takes a lock.
class IValueStore : public virtual IBase {
public:
    // Only the JSON store offers these two.

    virtual void load(IInStream& source) = 0;
    virtual void store(IOutStream& target) const = 0;

    // Each replaces a value of that name.

    virtual void setString(const String& name, const String& value) = 0;
    virtual void setInt(const String& name, int32_t value) = 0;
    virtual void setInt64(const String& name, int64_t value) = 0;
    virtual void setBool(const String& name, bool value) = 0;
    virtual void setDouble(const String& name, double value) = 0;
    /// Only the registry store offers it.
    virtual void setData(const String& name, const IMemoryBlock& data) = 0;
    /// The JSON store holds no binary data.
    virtual void setBinary(const String& name, const void* data, int32_t length) = 0;

    // The value, or else the default; `found`, if given, tells which.

    virtual String getString(const String& name, const String& defaultValue, bool* found = nullptr) const = 0;
    virtual int32_t getInt(const String& name, int32_t defaultValue, bool* found = nullptr) const = 0;
    virtual int64_t getInt64(const String& name, int64_t defaultValue, bool* found = nullptr) const = 0;
    virtual bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const = 0;
    virtual double getDouble(const String& name, double defaultValue, bool* found = nullptr) const = 0;
    virtual P<IMemoryBlock> getData(const String& name, const P<IMemoryBlock>& defaultValue,
                                    bool* found = nullptr) const = 0;

    /// A missing sub-store is created if the mode has the write bit, and gives null otherwise. The JSON store creates
    /// it in any mode.
    virtual P<IValueStore> getSubStore(const String& name, OpenMode mode) = 0;

    virtual bool hasValue(const String& name) const = 0;
    virtual bool hasSubStore(const String& name) const = 0;

    // The names as `IString`s, in the store's own order and as they were at the call.

    virtual P<IConstEnum> enumValueNames() const = 0;
    virtual P<IConstEnum> enumSubStoreNames() const = 0;

    // For a missing name the registry store raises `CFileNotFoundError`; the others remove nothing.

    virtual void removeValue(const String& name) = 0;
    virtual void removeSubStore(const String& name) = 0;

    /// Writes the tree back to where it came from.
    virtual void flush() = 0;
    /// Reads the tree again. When that fails, the store stays as it was.
    virtual void reload() = 0;

    /// Copies all values and sub-stores into the target, which keeps whatever else it has. Not for the XML store.
    virtual void assignTo(IValueStore& target) const = 0;
};

} // namespace lumo
