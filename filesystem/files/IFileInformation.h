#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

class IFileTimes;

/// Its text is "major.minor.build.revision".
class IVersion : public virtual IBase {
public:
    virtual int32_t getMajor() const = 0;
    virtual int32_t getMinor() const = 0;
    virtual int32_t getRevision() const = 0;
    virtual int32_t getBuild() const = 0;

    /// The count within the kind of release; 0 for a file's version.
    virtual int32_t getKindNumber() const = 0;
    /// The kind of release; 5 for a file's version.
    virtual int32_t getKind() const = 0;
};

/// A file as its version resource and the file system presented it when this object was made.
class IFileInformation : public virtual IBase {
public:
    // A text that the file lacks is empty, never null.

    virtual String getCompanyName() const = 0;
    virtual String getLegalCopyright() const = 0;
    virtual String getLegalTrademarks() const = 0;
    virtual String getOriginalFilename() const = 0;
    virtual String getProductName() const = 0;
    virtual String getProductVersion() const = 0;
    virtual String getFileDescription() const = 0;
    virtual String getInternalName() const = 0;

    virtual bool hasVersion() const = 0;
    /// The file's own version, not its product's; null when it has none.
    virtual P<IVersion> getVersion() const = 0;

    virtual int64_t getFileSize() const = 0;
    virtual P<IFileTimes> getFileTimes() const = 0;
};

} // namespace lumo
