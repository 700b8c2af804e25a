// The classes of things by their instance names: every type test of the game asks whether a
// type name is contained in a name ("Mob_Pig_957_1000" is a hostile creature).
#pragma once

#include <string_view>

namespace bonewild {

constexpr bool name_has(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// A friend of the hero: "Mob_Friend" (the skull powers' and every smiled creature).
constexpr bool is_friend_name(std::string_view name) {
    return name_has(name, "Mob_Friend");
}
// A hostile creature: "Mob" and not "Mob_Friend".
constexpr bool is_hostile_name(std::string_view name) {
    return name_has(name, "Mob") && !is_friend_name(name);
}
// A king; a king's missile ("Missile_KingsCarrot") holds "King" too, so a name alone never
// makes a fighter.
constexpr bool is_king_name(std::string_view name) {
    return name_has(name, "King");
}
constexpr bool is_hero_name(std::string_view name) {
    return name_has(name, "Player");
}
// Scenery that blocks a line of sight: buildings, objects and fences (never trees).
constexpr bool is_blocking_name(std::string_view name) {
    return name_has(name, "Building") || name_has(name, "Object") || name_has(name, "Fence");
}

}  // namespace bonewild
