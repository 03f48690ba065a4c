#pragma once

#include <cstdint>

namespace lumo {

/// What others may do with a file while a stream has it open.
enum class ShareKind : int32_t {
    none = 0,
    read = 1,
    readWrite = 2, ///< They may delete it, too.
};

enum class CreationKind : int32_t {
    openExisting = 1,
    createAlways = 2, ///< Replaces a file that exists.
    openAlways = 3,   ///< Creates a file that is missing.
    createNew = 4,    ///< Fails where any item has the name; a link there is not followed.
};

} // namespace lumo
