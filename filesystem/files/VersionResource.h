#pragma once

#include "filesystem/files/IFileInformation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumo::win32 {

/// A file's version resource. Anybody may have written it: a value counts only as far as it lies within the bytes.
class VersionResource {
public:
    /// Has no values.
    VersionResource() = default;

    explicit VersionResource(std::vector<uint8_t> resource);

    /// Empty for a file that has none or cannot be read.
    static VersionResource read(const String& path);

    /// Null when it is missing.
    P<IVersion> getVersion() const;

    /// A text of the first translation, such as "CompanyName"; empty when it is missing.
    String getText(const wchar_t* name) const;

private:
    struct Value {
        std::span<const uint8_t> rest; ///< From the value's start to the end of the resource.
        size_t claimedLength = 0;      ///< In characters for a text, otherwise in bytes.
    };

    Value find(const wchar_t* query) const;

    template <class Record>
    std::optional<Record> findRecord(const wchar_t* query) const;

    size_t size = 0;
    std::vector<uint8_t> bytes; ///< The resource, then a margin of zeros.
};

} // namespace lumo::win32
