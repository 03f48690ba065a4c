#pragma once

#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"

#include <windows.h>

#include <shlwapi.h>

namespace support {

/// The name of a key below HKEY_CURRENT_USER that does not exist yet, and is removed with all it holds at the end.
class ScratchKey {
public:
    ScratchKey() { remove(); }
    ~ScratchKey() { remove(); }
    ScratchKey(const ScratchKey&) = delete;

    const lumo::String& path() const { return keyPath; }
    lumo::String uriText() const { return L"registry:HKEY_CURRENT_USER/" + keyPath.replaceAll(L"\\", L"/"); }

private:
    void remove() const { SHDeleteKeyW(HKEY_CURRENT_USER, lumo::WideText(keyPath).c_str()); }

    static inline int count = 0;
    const lumo::String keyPath = lumo::formatString(L"Software\\lumo-test-%d-%d", GetCurrentProcessId(), ++count);
};

} // namespace support
