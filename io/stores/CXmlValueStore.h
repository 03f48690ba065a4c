#pragma once

#include "io/stores/CXmlStoreFile.h"
#include "io/streams/IStreamManager.h"

#include <optional>
#include <utility>

namespace lumo {

/// An XML element as a value store: its attributes are the values, all of them text, and its child elements the
/// sub-stores. Every change rewrites the whole file, or leaves it as it was if that fails; the change then stays for
/// the next flush. Since the whole file is written, two stores opened on one file overwrite each other's values.
///
/// Creating a name that XML cannot hold or a sub-store beyond `maxNestingDepth` raises `CInvalidArgError`. A number's
/// getter gives 0 for an empty text and raises `CParseError` for one that is no such number. A sub-store whose element
/// was removed, or replaced by a reload, raises `CInvalidObjectStateError`.
class CXmlValueStore final : public CObject, public virtual IValueStore {
public:
    /// A root store. A missing file is created by the first change; with `OpenMode::read` no file is ever written. The
    /// file is read and written through streams from `files`.
    CXmlValueStore(const IURI& uri, OpenMode mode, P<IStreamFactory> files = getStreamManager())
        : file(makeObject<CXmlStoreFile>(uri, mode, std::move(files)))
    {}
    /// A sub-store, over one of the file's elements.
    CXmlValueStore(const P<CXmlStoreFile>& file, TiXmlElement& element)
        : file(file), subStoreElement(std::in_place, *file, element)
    {}

    void load(IInStream& source) override;
    void store(IOutStream& target) const override;

    void setString(const String& name, const String& value) override;
    void setInt(const String& name, int32_t value) override;
    void setInt64(const String& name, int64_t value) override;
    void setBool(const String& name, bool value) override;
    void setDouble(const String& name, double value) override;
    void setData(const String& name, const IMemoryBlock& data) override;
    void setBinary(const String& name, const void* data, int32_t length) override;

    String getString(const String& name, const String& defaultValue, bool* found = nullptr) const override;
    int32_t getInt(const String& name, int32_t defaultValue, bool* found = nullptr) const override;
    int64_t getInt64(const String& name, int64_t defaultValue, bool* found = nullptr) const override;
    bool getBool(const String& name, bool defaultValue, bool* found = nullptr) const override;
    double getDouble(const String& name, double defaultValue, bool* found = nullptr) const override;
    /// An empty text counts as missing.
    P<IMemoryBlock> getData(const String& name, const P<IMemoryBlock>& defaultValue,
                            bool* found = nullptr) const override;

    P<IValueStore> getSubStore(const String& name, OpenMode mode) override;

    bool hasValue(const String& name) const override { return findValue(name).has_value(); }
    bool hasSubStore(const String& name) const override { return findChild(name) != nullptr; }
    P<IConstEnum> enumValueNames() const override;
    P<IConstEnum> enumSubStoreNames() const override;
    void removeValue(const String& name) override;
    void removeSubStore(const String& name) override;

    void flush() override;
    /// Does nothing on a sub-store.
    void reload() override;

    void assignTo(IValueStore& target) const override;

private:
    void requireCurrent() const;
    TiXmlElement& getElement() const;
    std::optional<String> findValue(const String& name) const;
    TiXmlElement* findChild(const String& name) const;
    TiXmlElement& addChild(const String& name);
    std::string encodeNewName(const String& name, const String& method) const;
    void commit();

    const P<CXmlStoreFile> file;
    const std::optional<CXmlStoreFile::ElementHandle> subStoreElement;
};

} // namespace lumo
