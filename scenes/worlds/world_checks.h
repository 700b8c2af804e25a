// The start-up checks of the worlds' layout data, beyond what the layout format checks itself:
// what a world needs to be playable. The bounds span a rectangle that the ground covers; the
// hero, named exactly "Player", starts inside them and clear of every solid body; every world
// but the home world has its back-home zone and the home world its house, which stands nowhere
// else; every thing stands in Things, and its name holds no word of another family (the game
// tells things apart by the words in their names); the touch catcher InputHelper lies under
// the HUD; and the hero can walk to the zone, the house's gate and any king placed in the world.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class LayoutLibrary;
}

namespace bonewild {

class BlueprintBook;
class ThingFactory;

// Checks the layout of `world` (worlds/<world> in the library), adding each problem to the
// library, naming the file and the element. A missing layout is left to the library's check of
// the required layouts.
void check_world_layout(platform::LayoutLibrary& layouts, std::string_view world,
                        const ThingFactory& factory);

// Why the layout kind "thing" makes nothing for `name`: it holds no type name. Says the rule
// and which types there are.
std::string unknown_thing_reason(const BlueprintBook& book, std::string_view name);

}  // namespace bonewild
