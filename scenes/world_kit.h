// What the worlds are built from, installed once at start-up: the thing factory (blueprints,
// sprites, clips, and each family's behaviour class) and the game's own layout kinds ("thing",
// "things", "ground", "input_helper", "hud", "top_hud", "animated").
#pragma once

#include <optional>
#include <string>

namespace platform {
class Runtime;
}

namespace bonewild {

class ThingFactory;

// Every family with a behaviour class of its own; the others stand as their blueprints.
void register_families(ThingFactory& factory);

// Loads the factory into the runtime and registers the layout kinds. A problem names its
// file and is for start-up to stop on.
std::optional<std::string> install_world_kit(platform::Runtime& rt);

}  // namespace bonewild
