/*
 * Places a test's stores in a scratch folder and a scratch registry key, and opens them by URI
 * through the shared value store manager. Tests derive from the fixture with one kind; the file
 * helpers write and read the bytes of that kind's file directly, past any store, so that a test
 * can compare them with what a store did.
 */
#pragma once

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/object/Cast.h"
#include "io/stores/IValueStoreManager.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/support/BlockText.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchKey.h"

namespace support {

enum class StoreKind { xml, json, registry };

/// One place for a store of each kind, empty at first. The operations work on the fixture's own kind.
class StoreFixture : public testing::Test {
protected:
    explicit StoreFixture(StoreKind kind) : kind(kind) {}

    lumo::P<lumo::IValueStore> open(StoreKind wanted, lumo::OpenMode mode = lumo::OpenMode::readWrite) const
    {
        // The registry store is addressed by the key's own URI text, the other two by a file in
        // the scratch folder.
        const lumo::P<lumo::IURI> uri = wanted == StoreKind::registry
                                            ? lumo::P<lumo::IURI>{lumo::makeObject<lumo::CURI>(key.uriText())}
                                            : lumo::pathToURI(folder.path(fileName(wanted)).c_str());
        return lumo::getValueStoreManager()->openValueStore(*uri, mode);
    }

    lumo::P<lumo::IValueStore> open(lumo::OpenMode mode = lumo::OpenMode::readWrite) const { return open(kind, mode); }

    lumo::P<lumo::IValueStore> openWith(std::string_view bytes, lumo::OpenMode mode = lumo::OpenMode::readWrite) const
    {
        // The bytes must be on disk first, since the store is opened on them.
        writeFile(bytes);
        return open(mode);
    }

    void writeFile(std::string_view bytes) const { folder.write(fileName(kind), bytes); }
    std::string readFile() const { return folder.read(fileName(kind)); }
    bool fileExists() const { return folder.exists(fileName(kind)); }

    // Each kind but xml gets the JSON name, so the file helpers tell nothing about a registry
    // store.
    static const wchar_t* fileName(StoreKind of) { return of == StoreKind::xml ? L"settings.XML" : L"settings.json"; }

    const StoreKind kind;
    const ScratchFolder folder;
    const ScratchKey key;
};

/// "a;b;"
inline lumo::String listOf(const lumo::P<lumo::IConstEnum>& names)
{
    // The separator follows the last name too, and no names give an empty text.
    lumo::String list;
    for (const auto& name : takeRest(*names))
        list += lumo::String{lumo::checkedDynamicCast<lumo::IString>(name)} + L";";
    return list;
}

} // namespace support
