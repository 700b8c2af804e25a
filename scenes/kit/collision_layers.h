// The collision layers of a world. A body is on one layer; a moving body stops at the bodies
// whose layers its mask names, an area reports the bodies whose layers its mask names, a ray
// meets the bodies whose layers its mask names. The blueprints name layers by these words.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/physics/shape.h"

namespace bonewild::layers {

using platform::LayerMask;

inline constexpr LayerMask kHero = platform::layer_bit(0);      // the hero "Player"
inline constexpr LayerMask kCreature = platform::layer_bit(1);  // hostile creatures
inline constexpr LayerMask kFriend = platform::layer_bit(2);    // the hero's friends
inline constexpr LayerMask kKing = platform::layer_bit(3);      // kings
inline constexpr LayerMask kMissile = platform::layer_bit(4);   // missiles
inline constexpr LayerMask kPickup = platform::layer_bit(5);    // bone and heart pickups
inline constexpr LayerMask kNature = platform::layer_bit(6);    // trees
inline constexpr LayerMask kBuilding = platform::layer_bit(7);  // buildings, objects, fences
inline constexpr LayerMask kZone = platform::layer_bit(8);      // the back-home zone
// Bodies that stay in the way of walkers but that no sight, reach or hit area sees (the chest
// king's remains).
inline constexpr LayerMask kRemains = platform::layer_bit(9);

// Everything that fights.
inline constexpr LayerMask kFighters = kHero | kCreature | kFriend | kKing;
// Everything solid that stands still.
inline constexpr LayerMask kScenery = kNature | kBuilding;

// What each side's sight (FinderArea) and reach (AttackArea) see: the other side only, never
// its own nor a missile, so that a crowd of one side costs its areas nothing. Hostile
// creatures and kings hunt only the hero; friends hunt and strike hostile creatures and kings.
inline constexpr LayerMask kHostileSight = kHero;
inline constexpr LayerMask kHostileReach = kHero | kFriend;
inline constexpr LayerMask kFriendSight = kCreature | kKing;
inline constexpr LayerMask kFriendReach = kCreature | kKing;

struct NamedLayer {
    std::string_view name;
    LayerMask bit;
};

inline constexpr std::array<NamedLayer, 10> kNames{{{"hero", kHero},
                                                    {"creature", kCreature},
                                                    {"friend", kFriend},
                                                    {"king", kKing},
                                                    {"missile", kMissile},
                                                    {"pickup", kPickup},
                                                    {"nature", kNature},
                                                    {"building", kBuilding},
                                                    {"zone", kZone},
                                                    {"remains", kRemains}}};

// The layer of a word, or nothing for a word that names none.
constexpr std::optional<LayerMask> by_name(std::string_view name) {
    for (const auto& l : kNames)
        if (l.name == name) return l.bit;
    return std::nullopt;
}

}  // namespace bonewild::layers
