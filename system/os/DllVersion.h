#pragma once

#include <atomic>
#include <cstdint>

namespace lumo::win32 {

constexpr uint32_t packVersion(uint32_t major, uint32_t minor)
{
    return major << 16 | minor;
}

/// Loads the DLL to ask for its packed version; 0 when it does not load or does not tell.
uint32_t queryDllVersion(const wchar_t* name);

/// The version of one of the shell's DLLs, asked for once. Any thread may use it.
class ShellDllVersion {
public:
    explicit ShellDllVersion(const wchar_t* name) : name(name) {}

    /// One that does not tell is from before they did: 4.0.
    uint32_t get() const;
    bool isAtLeast(uint32_t major, uint32_t minor) const { return get() >= packVersion(major, minor); }

private:
    const wchar_t* name;
    mutable std::atomic<uint32_t> version = 0;
};

} // namespace lumo::win32
