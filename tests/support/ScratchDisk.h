#pragma once

#include "filesystem/IFileSystem.h"
#include "filesystem/files/DirectorySearch.h"
#include "foundation/errors/URIErrors.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <set>
#include <vector>

namespace support {

using Tree = std::set<std::string>;

/// For tests that delete and move: the scratch folder is also the current one, so that a stray path does no harm.
class ScratchDisk : public testing::Test {
protected:
    ScratchDisk() { std::filesystem::current_path(scratch.path()); }
    ~ScratchDisk() override { std::filesystem::current_path(previous); }

    /// `name` is URI text, relative to the scratch folder.
    lumo::CURI at(const lumo::String& name) const
    {
        return lumo::CURI{lumo::pathToURI(scratch.path(L"").c_str())->toString() + name};
    }

    /// Entries are "folder/" or "folder/file=content".
    void make(const Tree& entries) const
    {
        for (const std::string& entry : entries) {
            const size_t end = entry.ends_with('/') ? entry.size() - 1 : entry.find('=');
            const std::wstring name = std::filesystem::path{entry.substr(0, end)}.make_preferred();
            entry.ends_with('/') ? scratch.makeFolder(name) : scratch.write(name, entry.substr(end + 1));
        }
    }

    /// All files and empty folders, in the form that `make` takes.
    Tree tree(const std::wstring& folder = L"") const
    {
        Tree found;
        lumo::win32::DirectorySearch search{scratch.path(folder + L"*")};
        while (const WIN32_FIND_DATAW* entry = search.next()) {
            const std::wstring name = folder + entry->cFileName;
            if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                found.merge(tree(name + L'\\'));
            else
                found.insert(std::filesystem::path{name}.generic_string() + '=' + scratch.read(name));
        }
        return found.empty() && !folder.empty() ? Tree{std::filesystem::path{folder}.generic_string()} : found;
    }

    /// Nobody else can read, rename or delete the file while this is held.
    lumo::win32::KernelHandle lock(const wchar_t* name) const
    {
        return lumo::win32::KernelHandle{CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    }

    /// "'source' to 'destination'", as the errors of a transfer have it.
    static lumo::String route(const lumo::IURI& source, const lumo::IURI& destination)
    {
        return L"'" + source.toString() + L"' to '" + destination.toString() + L"'";
    }

    const std::filesystem::path previous = std::filesystem::current_path();
    ScratchFolder scratch;
};

struct ProgressLog final : lumo::CObject, virtual lumo::ICopyProgressListener {
    using Steps = std::vector<std::pair<int64_t, int64_t>>;

    explicit ProgressLog(bool goOn) : goOn(goOn) {}

    bool onCopyProgress(int64_t copied, int64_t total) override
    {
        steps.emplace_back(copied, total);
        return goOn;
    }

    bool onFileCopyProgress(const lumo::String& fileName, int64_t copied, int64_t total) override
    {
        name = fileName;
        return onCopyProgress(copied, total);
    }

    bool goOn;
    Steps steps;
    lumo::String name;
};

} // namespace support
