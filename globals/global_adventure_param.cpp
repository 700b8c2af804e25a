/*
 * Looks worlds up by scanning the shared catalogue in order, and hands out views of its rows
 * instead of copies.
 */
#include "globals/global_adventure_param.h"

namespace bonewild {
using A = GlobalAdventureParam;

std::span<const A::World> GlobalAdventureParam::worlds() {
    return kWorldCatalogue;
}

const A::World* GlobalAdventureParam::by_map_entry(std::string_view entry) {
    for (const World& w : kWorldCatalogue)
        if (w.map_entry == entry) return &w;
    return nullptr;
}

const A::World* GlobalAdventureParam::by_scene(std::string_view scene) {
    // Refused before the scan, so an empty name never matches a row.
    if (scene.empty()) return nullptr;
    for (const World& w : kWorldCatalogue)
        if (w.scene == scene) return &w;
    return nullptr;
}

}  // namespace bonewild
