#pragma once

#include "foundation/io/IURI.h"
#include "foundation/values/Variants.h"
#include "io/stores/IValueStore.h"
#include "io/streams/IStreamManager.h"

namespace lumo {

/// A JSON object as a value store; its nested objects are the sub-stores. Changes stay in memory until the root store
/// is flushed, which rewrites the whole file or, if that fails, leaves it as it was. Since the whole file is written,
/// two stores opened on one file overwrite each other's values. Values and sub-stores share one set of names:
/// `hasValue`, `enumValueNames` and both removals see all. A getter gives the default for a value of another kind, but
/// the string "true" is true and an integer is a double.
///
/// An empty file, or one of a byte-order mark alone, is an empty store. Any other file must hold an object or an
/// array; otherwise, as when it does not parse, opening, `load` and `reload` raise `CParseError` or `CJsonParserError`.
class CJsonValueStore final : public CObject, public virtual IValueStore {
public:
    /// A root store. With `OpenMode::read` it never writes its file, and with `OpenMode::write` it never reads it. The
    /// file is read and written through streams from `files`.
    CJsonValueStore(const IURI& uri, OpenMode mode, P<IStreamFactory> files = getStreamManager());
    /// A store without a file. It shares the map, which stands at level `depth` of its tree.
    explicit CJsonValueStore(P<CVariantMap> map, int32_t depth = 1) : map(std::move(map)), depth(depth) {}

    /// On success the store is parted from its file, and a sub-store from its parent.
    void load(IInStream& source) override;
    void store(IOutStream& target) const override;

    void setString(const String& name, const String& value) override { map->set(name, createVariantString(value)); }
    void setInt(const String& name, int32_t value) override { map->setInt64(name, value); }
    void setInt64(const String& name, int64_t value) override { map->setInt64(name, value); }
    void setBool(const String& name, bool value) override { map->set(name, createVariantBoolean(value)); }
    void setDouble(const String& name, double value) override { map->setDouble(name, value); }
    void setData(const String& name, const IMemoryBlock& data) override;
    void setBinary(const String& name, const void* data, int32_t length) override;

    String getString(const String& name, const String& defaultValue, bool* found = nullptr) const override;
    int32_t getInt(const String& name, int32_t defaultValue, bool* found = nullptr) const override;
    int64_t getInt64(const String& name, int64_t defaultValue, bool* found = nullptr) const override;
    bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const override;
    double getDouble(const String& name, double defaultValue, bool* found = nullptr) const override;
    P<IMemoryBlock> getData(const String& name, const P<IMemoryBlock>& defaultValue,
                            bool* found = nullptr) const override;

    /// Creates a missing sub-store in any mode, but replaces a value with one only if the mode has the write bit.
    /// Raises `CInvalidArgError` rather than nest beyond `maxNestingDepth`.
    P<IValueStore> getSubStore(const String& name, OpenMode subStoreMode) override;

    bool hasValue(const String& name) const override { return map->contains(name); }
    bool hasSubStore(const String& name) const override { return map->getMap(name) != nullptr; }
    P<IConstEnum> enumValueNames() const override { return map->getKeys()->getConstEnum(); }
    P<IConstEnum> enumSubStoreNames() const override;
    void removeValue(const String& name) override { map->remove(name); }
    void removeSubStore(const String& name) override { map->remove(name); }

    // These two do nothing on a store without a file. Sub-stores from before a reload keep their old maps.
    void flush() override;
    void reload() override;

    /// Arrays and nulls are left out.
    void assignTo(IValueStore& target) const override;

private:
    OpenMode mode = OpenMode::read;
    P<IURI> uri;
    P<IStreamFactory> files; ///< Null without a file.
    P<CVariantMap> map = createVariantMap();
    int32_t depth = 1;
};

} // namespace lumo
