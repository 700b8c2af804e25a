// Where the game's pictures, sounds, layouts and translations are read from.
#pragma once

#include <filesystem>

namespace platform {

// The asset directory: BONEWILD_ASSET_DIR from the environment, else the build tree's assets/,
// else an installed game's share/bonewild/assets beside its bin/.
std::filesystem::path asset_dir();

}  // namespace platform
