#pragma once

#include "foundation/object/IBase.h"

#include <cstdint>

namespace lumo {

/// A file's times in milliseconds (not microseconds) since 1900-01-01 UTC. All are 0 when they could not be read.
class IFileTimes : public virtual IBase {
public:
    virtual int64_t getCreationTime() const = 0;
    virtual int64_t getLastAccessTime() const = 0;
    virtual int64_t getLastWriteTime() const = 0;
};

} // namespace lumo
