#pragma once

#include "filesystem/IFileSystem.h"
#include "foundation/object/CObject.h"

#include <functional>

namespace support {

/// Appends "name+root " or "name-root " to a log that it shares with others.
struct VolumeLog final : lumo::CObject, virtual lumo::IFileSystemVolumeListener {
    VolumeLog(const wchar_t* name, lumo::String& log) : name(name), log(log) {}

    void volumeArrived(lumo::IFileSystem& from, const lumo::IURI& root) override { note(from, L"+", root); }
    void volumeRemoved(lumo::IFileSystem& from, const lumo::IURI& root) override { note(from, L"-", root); }

    void note(lumo::IFileSystem& from, const wchar_t* sign, const lumo::IURI& root)
    {
        reporter = &from;
        log += name + sign + root.toString() + L" ";
        if (action)
            action();
    }

    lumo::String name;
    lumo::String& log;
    lumo::IFileSystem* reporter = nullptr;
    std::function<void()> action;
};

} // namespace support
