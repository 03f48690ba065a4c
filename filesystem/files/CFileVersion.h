/*
 * Carries the four numbers of a file's version, set once in the constructor, each between 0 and
 * 65535 because it comes from a 16-bit half.
 */
#pragma once

#include "filesystem/files/IFileInformation.h"
#include "foundation/object/CObject.h"

#include <windows.h>

namespace lumo::win32 {

class CFileVersion final : public CObject, public virtual IVersion {
public:
    explicit CFileVersion(const VS_FIXEDFILEINFO& info);

    int32_t getMajor() const override { return major; }
    int32_t getMinor() const override { return minor; }
    // Stands before the build here, but the text puts the build third and the revision last.
    int32_t getRevision() const override { return revision; }
    int32_t getBuild() const override { return build; }
    int32_t getKindNumber() const override { return 0; }
    int32_t getKind() const override { return 5; }

    String toString() const override;

private:
    int32_t major;
    int32_t minor;
    int32_t build;
    int32_t revision;
};

} // namespace lumo::win32
