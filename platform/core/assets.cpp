#include "platform/core/assets.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path asset_dir() {
    if (const char* env = std::getenv("BONEWILD_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    // An installed game finds its own beside bin/, even where the build tree still stands;
    // a program in the build tree has none there and reads the build tree's.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = exe.parent_path().parent_path() / "share" / "bonewild" / "assets";
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return BONEWILD_PLATFORM_ASSET_DIR;
}

}  // namespace platform
