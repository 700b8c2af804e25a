// The missile kinds that shoot_missile fires: one row per kind, with the missile type it
// creates, the sound started at firing and where the missile starts and aims. What each type
// then does is its own table (scenes/missiles/missile_types.h).
#pragma once

#include <array>
#include <string_view>

#include "globals/global.h"

namespace bonewild {

// Where shoot_missile places a kind's missile and what it aims at.
enum class MissileStart {
    Attacker,    // the attacker's position, lifted by kMissileLift
    NearTarget,  // a point drawn within `spread` px of the target on each axis
};
enum class MissileAim {
    Target,    // the target's position as it is at firing
    Anywhere,  // a point drawn in the world's rectangle, MinPos to MaxPos (the koban)
};

struct MissileKind {
    std::string_view kind;        // what shoot_missile is given: "arrow"
    std::string_view type;        // the missile type it creates: "Missile_Arrow"
    SoundPlayer* Global::*sound;  // started at firing; null for none
    MissileStart start;
    double spread;  // px, for MissileStart::NearTarget
    MissileAim aim;
};

// A missile starts this far above its attacker's feet.
inline constexpr double kMissileLift = 12;
// What a bursting cannon or present leaves, with its sound.
inline constexpr std::string_view kExplosionType = "Missile_Explosion";
inline constexpr SoundPlayer* Global::*kExplosionSound = &Global::sound_attack_explosion;

namespace detail {
constexpr MissileKind at_attacker(std::string_view kind, std::string_view type,
                                  SoundPlayer* Global::*sound) {
    return {kind, type, sound, MissileStart::Attacker, 0, MissileAim::Target};
}
constexpr MissileKind near_target(std::string_view kind, std::string_view type,
                                  SoundPlayer* Global::*sound, double spread) {
    return {kind, type, sound, MissileStart::NearTarget, spread, MissileAim::Target};
}
constexpr MissileKind aiming_anywhere(std::string_view kind, std::string_view type,
                                      SoundPlayer* Global::*sound) {
    return {kind, type, sound, MissileStart::Attacker, 0, MissileAim::Anywhere};
}
}  // namespace detail

inline constexpr std::array<MissileKind, 22> kMissileKinds{{
    detail::at_attacker("arrow", "Missile_Arrow", &Global::sound_attack_arrow),
    detail::at_attacker("bullet", "Missile_Bullet", &Global::sound_attack_gun),
    detail::at_attacker("cannon", "Missile_Cannon", nullptr),
    detail::at_attacker("slash", "Missile_Slash", &Global::sound_attack_slash),
    detail::at_attacker("katana_slash", "Missile_KatanaSlash", &Global::sound_attack_wolf_slash),
    detail::near_target("magic", "Missile_Thunder", &Global::sound_attack_thunder, 30),
    detail::at_attacker("beam", "Missile_Beam", &Global::sound_attack_beam),
    detail::at_attacker("cosmos", "Missile_Cosmos", &Global::sound_attack_cosmos),
    detail::at_attacker("wave", "Missile_Wave", &Global::sound_attack_wave),
    detail::aiming_anywhere("koban", "Missile_Koban", &Global::sound_attack_knife),
    detail::at_attacker("wolf_slash", "Missile_WolfSlash", &Global::sound_attack_wolf_slash),
    detail::at_attacker("heart", "Missile_Heart", &Global::sound_attack_star),
    detail::at_attacker("web", "Missile_Web", &Global::sound_attack_slash),
    detail::at_attacker("flame", "Missile_Flame", &Global::sound_attack_flame),
    detail::at_attacker("metal_ball", "Missile_MetalBall", &Global::sound_attack_star),
    detail::at_attacker("collapse", "Missile_Collapse", nullptr),
    detail::at_attacker("sun", "Missile_Sun", &Global::sound_attack_flame),
    detail::near_target("gold", "Missile_Gold", &Global::sound_attack_star, 200),
    detail::at_attacker("smile", "Missile_Smile", &Global::sound_attack_smile),
    detail::at_attacker("kings_carrot", "Missile_KingsCarrot", &Global::sound_attack_knife),
    detail::at_attacker("kings_star", "Missile_KingsStar", &Global::sound_attack_star),
    detail::at_attacker("kings_present", "Missile_KingsPresent", &Global::sound_attack_knife),
}};

// The row of a kind, or null for a string that is no kind.
constexpr const MissileKind* missile_kind(std::string_view kind) {
    for (const MissileKind& k : kMissileKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

}  // namespace bonewild
