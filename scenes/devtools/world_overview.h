// A picture of a whole world at half size (--overview FILE): its ground and everything on it,
// as the world's view would show it piece by piece, without the HUD. For looking over a
// world's layout.
#pragma once

#include <string>

namespace platform {
class Runtime;
}

namespace bonewild {

// Draws the current screen, a world, over the whole of its ground and writes the PNG. False,
// with a log line, when the screen is no world with a ground or the picture cannot be written.
bool write_world_overview(platform::Runtime& rt, const std::string& path);

}  // namespace bonewild
