#pragma once

#include <string>
#include <string_view>

namespace support {

/// A new, empty folder among the temporary files, removed with all it holds when this object goes.
/// Names are relative to it and use backslashes. What cannot be done is thrown.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// Absolute, with no backslash at the end.
    const std::wstring& path() const { return root; }
    std::wstring path(std::wstring_view name) const;

    /// These two make the folders on the way, and return the path.
    std::wstring makeFolder(std::wstring_view name) const;
    std::wstring write(std::wstring_view name, std::string_view bytes) const;

    std::string read(std::wstring_view name) const;
    bool exists(std::wstring_view name) const;

private:
    std::wstring root;
};

} // namespace support
