/*
 * Stands in for a storage device, so that code using the file system and stream managers can be
 * tested without a disk. Tests fill the public maps directly; lookups, listings, deletions and
 * opened streams all work from them at the time of the call. Requests that it does not carry out
 * append a word to a log and mostly answer null, so a test can check what was asked and in which
 * order. A plugged device registers itself with both managers and withdraws on destruction.
 */
#pragma once

#include "filesystem/IFileSystemManager.h"
#include "filesystem/files/CFindRecordObject.h"
#include "foundation/containers/IArray.h"
#include "foundation/text/StringConversion.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/IStreamManager.h"
#include "io/streams/TStreamFactory.h"
#include "io/uri/CURI.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace support {

using namespace lumo;

/// A file system in memory, of the scheme "dev". Its files can be read, and it cannot copy.
class FakeDevice final : public TStreamFactory<FakeDevice>, public virtual IFileSystem {
public:
    std::map<std::wstring, std::string> items; ///< By raw path; a folder's ends with "/".
    std::set<std::wstring> broken;             ///< No stream opens, and a listing fails.
    // Held by address only, so a listener has to be removed before it is destroyed.
    std::vector<IFileSystemVolumeListener*> listeners;
    // Mutable because const queries are logged too. Each entry ends with a space, as in "space
    // recycleFile ".
    mutable std::string calls;

    bool canHandle(const IURI& uri) const override { return uri.isScheme(L"dev"); }
    bool canHandleVolumeId(const String& id) const override { return id.startsWith(L"dev:"); }
    P<IFileSystemVolume> getVolumeForURI(const IURI&) const override { return note("volumeFor"); }
    P<IFileSystemVolume> getVolume(const String&) const override { return note("volume"); }
    P<IConstEnum> getVolumeIds(const String& scheme) const override { return enumOf(scheme.get()); }
    void addVolumeListener(IFileSystemVolumeListener& listener) override { listeners.push_back(&listener); }
    void addVolumeListenerRef(IFileSystemVolumeListener&) override { note("keep"); }
    void removeVolumeListener(IFileSystemVolumeListener& listener) override { std::erase(listeners, &listener); }
    // The comma discards the null that note() returns and answers 0.
    int64_t getAvailableSpace(const IURI&) const override { return note("space"), 0; }
    P<IConstEnum> getRootURIs() const override { return enumOf(static_cast<const IFileSystem*>(this)); }
    P<IConstEnum> getAncestorURIs(const IURI&) const override { return note("ancestors"); }
    P<IFileObjectCursor> getShellFolderCursor(const IURI&) const override { return note("shellCursor"); }
    bool isVirtual(const IURI&) const override { return note("virtual"), true; }
    P<IURI> getIconURI() const override { return nullptr; }
    P<IFileInformation> getFileInformation(const IURI&) const override { return note("information"); }
    bool deleteFile(const IURI& uri, bool undoable) override { return erase("File", uri, undoable); }
    bool deleteEmptyFolder(const IURI& uri, bool undoable) override { return erase("Empty", uri, undoable); }
    bool deleteFolder(const IURI& uri, bool undoable) override { return erase("Tree", uri, undoable); }
    bool createFolder(const IURI&, bool) override { return note("create"), false; }

    P<IFileObject> getFileObject(const IURI& uri) const override
    {
        if (!items.contains(pathOf(uri)))
            return note("object");
        // A cursor starts before its first entry, so it is moved onto the single path here;
        // otherwise the getters would index paths[-1].
        const auto item = makeObject<Cursor>(*this, std::vector{pathOf(uri)}, false);
        item->moveNext();
        return item;
    }

    P<IFileObjectCursor> getFolderCursor(const IURI& uri, const String&) const override
    {
        const std::wstring folder = pathOf(uri);
        if (!items.contains(folder))
            return note("cursor");
        std::vector<std::wstring> entries;
        for (const auto& [path, content] : items) {
            // Keeps direct children only: the first slash after the folder's own path must be
            // absent or the last character. For "/a/", both "/a/b.txt" and "/a/b/" pass, but
            // "/a/b/c" has a slash at 4, before its last index 5, and is left out.
            if (path.starts_with(folder) && path != folder && path.find(L'/', folder.size()) >= path.size() - 1)
                entries.push_back(path);
        }
        // A broken folder still gets a cursor, which has no entries and reports failure. That
        // differs from an unknown folder, which gets null, and from an empty one, whose cursor has
        // not failed.
        return makeObject<Cursor>(*this, broken.contains(folder) ? decltype(entries){} : entries,
                                  broken.contains(folder));
    }

    template <class Stream, class... Arguments>
    P<Stream> tryOpen(TryForm<Stream, Arguments...>, const IURI& uri, Arguments...)
    {
        // Requests for other stream interfaces fall through to null, which keeps the device
        // read-only.
        if constexpr (std::same_as<Stream, IInStream>) {
            if (canHandle(uri) && items.contains(pathOf(uri)) && !broken.contains(pathOf(uri))) {
                const std::string& content = items[pathOf(uri)];
                const auto stream = makeObject<CMemoryIOStream>();
                stream->write(content.data(), static_cast<int32_t>(content.size()));
                // Writing leaves the position at the end, so without this step a reader would find
                // nothing.
                stream->seekFromBegin(0);
                return stream;
            }
        }
        return nullptr;
    }

private:
    struct Cursor final : win32::CFindRecordObject, virtual IFileObjectCursor, virtual IFallibleCursor {
        Cursor(const FakeDevice& device, std::vector<std::wstring> paths, bool failed)
            : device(device), paths(std::move(paths)), failed(failed)
        {}

        // count is one past the index of the current entry. With two paths the calls give true,
        // true, false; the getters that use paths are valid only after a call that gave true.
        bool moveNext() override { return ++count <= paths.size(); }
        bool hasFailed() const override { return failed; }
        P<IFileObjectCursor> openChildCursor() const override { return nullptr; }
        P<IURI> getURI() const override { return makeObject<CURI>(String{(L"dev:" + paths[count - 1]).c_str()}); }
        String getName() const override { return getURI()->getName(); }
        String getTypeName() const override { return nullString; }
        bool isFolder() const override { return getURI()->isFolder(); }
        // Looked up when asked, so the size follows later changes to the item; at() throws if it
        // has been deleted since the listing.
        int64_t getSize() const override { return device.items.at(paths[count - 1]).size(); }
        int64_t getCreationTime() const override { return 1999; }
        int64_t getLastAccessTime() const override { return -1; }
        int64_t getLastWriteTime() const override { return 3000; }

        // A plain reference, so the device has to outlive its cursors.
        const FakeDevice& device;
        std::vector<std::wstring> paths;
        bool failed;
        size_t count = 0;
    };

    static std::wstring pathOf(const IURI& uri) { return WideText(uri.getRawPath()).c_str(); }

    static P<IConstEnum> enumOf(const IBase* element)
    {
        const P<IConstArray> array = createConstArray();
        array->add(element);
        return getArrayEnum(array);
    }

    // Returns nullptr_t, which converts to whichever smart pointer the calling method returns.
    std::nullptr_t note(const std::string& call) const
    {
        calls += call + ' ';
        return nullptr;
    }

    bool erase(const std::string& kind, const IURI& uri, bool undoable)
    {
        note((undoable ? "recycle" : "delete") + kind);
        // Matches by prefix, so that deleting "/a/" takes "/a/b.txt" with it. The result is false
        // if nothing matched. Undoable deletions remove the items just the same and differ only in
        // the log.
        return std::erase_if(items, [&](const auto& item) { return item.first.starts_with(pathOf(uri)); }) > 0;
    }
};

/// A device that the process-wide managers know for as long as this lives.
class PluggedDevice {
public:
    PluggedDevice()
    {
        getFileSystemManager()->addFileSystem(device);
        getStreamManager()->addStreamFactory(device);
    }

    ~PluggedDevice()
    {
        // Withdraws in the reverse order of registration, while the member below still holds the
        // device.
        getStreamManager()->removeStreamFactory(device);
        getFileSystemManager()->removeFileSystem(device);
    }

    FakeDevice* operator->() const { return device.get(); }

private:
    const P<FakeDevice> device = makeObject<FakeDevice>();
};

} // namespace support
