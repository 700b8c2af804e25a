// Where the game's pictures, sounds, layouts and translations are read from.
#pragma once

#include <filesystem>

namespace platform {

// The asset directory: BONEWILD_ASSET_DIR from the environment, else an installed game's
// share/bonewild/assets beside its bin/, else the build tree's assets/.
std::filesystem::path asset_dir();

}  // namespace platform
