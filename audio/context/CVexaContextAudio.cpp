/*
 * Holds the state that a decoding chain shares, and moves part of it through a typed stream.
 * Values stored per URI sit in two nested maps, first by an integer key, then by the URI's ASCII
 * text. serialize and deserialize have to agree field by field, since nothing in the stream names
 * what comes next. The managers, the directories and the user object stay out of it.
 */
#include "audio/context/CLogManager.h"
#include "audio/context/IVexaContext.h"
#include "foundation/errors/Errors.h"
#include "foundation/memory/TypedStreams.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vexa::audio {

using namespace common;

class CVexaContextAudio final : public CObject, public virtual IVexaContextAudio {
public:
    void setMemoryManager(P<IMemoryManager> manager) override { memoryManager = manager; }
    P<IMemoryManager> getMemoryManager() const override { return memoryManager; }

    void setLogManager(P<ILogManager> manager) override { logManager = manager; }
    P<ILogManager> getLogManager() const override { return logManager; }

    P<IBaseDirectories> getBaseDirectories() const override { return baseDirectories; }

    void setFlagA(bool value) override { flagA = value; }
    bool getFlagA() const override { return flagA; }
    void setFlagB(bool value) override { flagB = value; }
    bool getFlagB() const override { return flagB; }
    void setFlagC(bool value) override { flagC = value; }
    bool getFlagC() const override { return flagC; }

    // A mask with its top bit set widens to ones in the upper 32 bits and so demands those as
    // well: -1 matches only options of -1. A mask of 0 matches any options.
    bool hasOptions(int32_t mask) const override { return (options & mask) == mask; }
    void setOptions(int64_t value) override { options = value; }
    int64_t getOptions() const override { return options; }

    String getUriValue(int32_t key, const IURI& uri) const override;
    void setUriValue(int32_t key, const IURI& uri, const String& value) override
    {
        // The subscript creates the key's table on first use. A second value for the same key and
        // URI replaces the first.
        uriValues[key].insert_or_assign(uri.toASCIIString(), value);
    }

    void addItem(const String& item) override { items.push_back(item); }
    int32_t getItemCount() const override { return static_cast<int32_t>(items.size()); }
    String getItemAt(int32_t index) const override { return items[index]; }
    void clearItems() override { items.clear(); }

    P<IBase> getUserObject() const override { return userObject; }
    void setUserObject(P<IBase> object) override { userObject = object; }

    void serialize(ITypedOutStream& out) const override;
    bool deserialize(ITypedInStream& in) override;

private:
    bool fitsSerializedCounts() const;

    P<IMemoryManager> memoryManager = createMemoryManager();
    P<ILogManager> logManager = makeObject<CLogManager>(L"log"_s);
    const P<IBaseDirectories> baseDirectories = makeObject<CBaseDirectories>();
    std::map<int32_t, std::map<String, String, StringOrder>> uriValues;
    std::vector<String> items;
    P<IBase> userObject;
    int64_t options = 0;
    bool flagA = true;
    bool flagB = false;
    bool flagC = false;
};

String CVexaContextAudio::getUriValue(int32_t key, const IURI& uri) const
{
    // The subscript would add an empty table on a mere lookup, and a const map does not offer it.
    const auto table = uriValues.find(key);
    if (table == uriValues.end())
        return nullString;
    const auto entry = table->second.find(uri.toASCIIString());
    return entry == table->second.end() ? String{nullString} : entry->second;
}

bool CVexaContextAudio::fitsSerializedCounts() const
{
    // The counts are written in 16 bits. 65535 still fits; 65536 would be cast to 0, and the
    // reader would take the first item for the next field.
    const auto fits = [](const auto& container) { return container.size() <= UINT16_MAX; };
    return fits(items) && fits(uriValues) &&
           std::ranges::all_of(uriValues, [&](const auto& table) { return fits(table.second); });
}

void CVexaContextAudio::serialize(ITypedOutStream& out) const
{
    if (!fitsSerializedCounts())
        throw CError(L"A context with more than 65535 items, keys or entries cannot be serialized."_s);

    out.writeBool(flagA);
    out.writeBool(flagB);
    out.writeInt64(options);
    // flagC comes after the options, apart from the other two flags, and the reader depends on
    // that.
    out.writeBool(flagC);

    out.writeUInt16(static_cast<uint16_t>(items.size()));
    for (const String& item : items)
        out.writeString(item);

    out.writeUInt16(static_cast<uint16_t>(uriValues.size()));
    for (const auto& [key, table] : uriValues) {
        out.writeInt32(key);
        out.writeUInt16(static_cast<uint16_t>(table.size()));
        for (const auto& [uri, value] : table) {
            out.writeString(uri);
            out.writeString(value);
        }
    }
}

bool CVexaContextAudio::deserialize(ITypedInStream& in)
{
    flagA = in.readBool();
    flagB = in.readBool();
    options = in.readInt64();
    flagC = in.readBool();

    // Reading the same stream twice doubles the items, since they are appended, but leaves one
    // copy of each URI value, since those are assigned by key and text.
    for (int itemCount = in.readUInt16(); itemCount > 0; --itemCount)
        items.push_back(in.readString());

    for (int keyCount = in.readUInt16(); keyCount > 0; --keyCount) {
        auto& table = uriValues[in.readInt32()];
        for (int entryCount = in.readUInt16(); entryCount > 0; --entryCount) {
            // The URI needs a statement of its own: as two arguments of one call, the reads could
            // run in either order and swap URI and value.
            const String uri = in.readString();
            table.insert_or_assign(uri, in.readString());
        }
    }
    return true;
}

P<IVexaContextAudio> createAudioContext()
{
    return makeObject<CVexaContextAudio>();
}

} // namespace vexa::audio
