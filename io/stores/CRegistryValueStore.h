#pragma once

#include "foundation/object/CObject.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/stores/IValueStore.h"

#include <functional>
#include <vector>

namespace lumo::win32 {

/// A registry key as a value store; every change goes straight to the registry.
///
/// A getter accepts only the type that its setter writes: REG_SZ, REG_DWORD (also for booleans), REG_QWORD or
/// REG_BINARY (also for doubles). Another type gives the default, but raises `CError` when it is too long for the
/// number that was asked for. A name that holds a NUL raises `CInvalidArgError`.
class CRegistryValueStore : public CObject, public virtual IValueStore {
public:
    /// `path` has backslashes, and is empty for `base` itself. A key that is missing and not to be created gives a
    /// store that reads as empty and refuses changes.
    CRegistryValueStore(HKEY base, const String& path, OpenMode mode);

    virtual void setValue(const String& name, uint32_t type, const void* data, int32_t size);
    /// Opens the key, or creates it together with its missing parents.
    virtual RegistryKey createKey(HKEY base, const String& path, REGSAM rights);

    void load(IInStream& source) override;
    void store(IOutStream& target) const override;

    void setString(const String& name, const String& value) override;
    void setInt(const String& name, int32_t value) override { setValue(name, REG_DWORD, &value, sizeof value); }
    void setInt64(const String& name, int64_t value) override { setValue(name, REG_QWORD, &value, sizeof value); }
    void setBool(const String& name, bool value) override { setInt(name, value ? 1 : 0); }
    void setDouble(const String& name, double value) override { setBinary(name, &value, sizeof value); }
    void setData(const String& name, const IMemoryBlock& data) override;
    void setBinary(const String& name, const void* data, int32_t length) override;

    String getString(const String& name, const String& defaultValue, bool* found = nullptr) const override;
    int32_t getInt(const String& name, int32_t defaultValue, bool* found = nullptr) const override;
    int64_t getInt64(const String& name, int64_t defaultValue, bool* found = nullptr) const override;
    bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const override;
    double getDouble(const String& name, double defaultValue, bool* found = nullptr) const override;
    P<IMemoryBlock> getData(const String& name, const P<IMemoryBlock>& defaultValue,
                            bool* found = nullptr) const override;

    /// Backslashes in the name reach deeper levels.
    P<IValueStore> getSubStore(const String& name, OpenMode mode) override { return openSubStore(name, mode); }

    bool hasValue(const String& name) const override;
    bool hasSubStore(const String& name) const override;
    P<IConstEnum> enumValueNames() const override;
    P<IConstEnum> enumSubStoreNames() const override;
    void removeValue(const String& name) override;
    void removeSubStore(const String& name) override;

    void flush() override {}
    void reload() override {}

    /// Reads the whole tree before it writes anything, so the target may lie within it: a value that cannot be read
    /// fails the copy before the target is touched. The values are then written one by one, so one that the target
    /// refuses, or that does not fit its type, stops the copy with those before it written: REG_BINARY data into a
    /// JSON store, say, or a REG_DWORD of eight bytes. REG_EXPAND_SZ arrives as its unexpanded text and
    /// REG_DWORD_BIG_ENDIAN as its number. Values of the types that no store knows, such as REG_MULTI_SZ, are left
    /// out.
    void assignTo(IValueStore& target) const override;

private:
    P<IValueStore> openSubStore(const String& name, OpenMode mode) const;

    RegistryKey key;
};

/// Fetches one name as `RegEnumKeyExW` does: `length` brings the buffer's capacity and takes the name's length.
using RegistryNameQuery = std::function<LSTATUS(DWORD index, wchar_t* buffer, DWORD* length)>;

/// All the names that the query gives before ERROR_NO_MORE_ITEMS. Any other failure is raised.
std::vector<String> listRegistryNames(DWORD longestName, const RegistryNameQuery& query);

} // namespace lumo::win32
