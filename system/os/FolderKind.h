#pragma once

#include <cstdint>

namespace lumo {

/// Any other number stands for the user's documents.
enum class FolderKind : int32_t {
    documents = 0,
    music = 1,
    videos = 2,
    pictures = 3,
    personal = 4, ///< The same folder as `documents`.
    startup = 5,
    commonPictures = 6,
    commonVideos = 7,
    commonMusic = 8,
    profile = 9,
    network = 10,  ///< Not known to `ISystem::getSpecialFolder`.
    computer = 11, ///< Likewise.
};

} // namespace lumo
