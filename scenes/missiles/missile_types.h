// What every missile type does once it is placed: one row per type, read by the one behaviour
// class (scenes/missiles/Missile.h). How it flies (speed, aim error), which clip it plays and
// whether it follows that clip's end, how long it lives, what a hit does (the damage on the
// hero's side, whether it is used up, bursts, heals or converts). The kinds that create them
// are shoot_missile's table (globals/missile_kinds.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bonewild {

struct MissileType {
    std::string_view type;
    double speed = 0;                    // px/s, for the types that fly
    bool aimed = false;                  // turned toward a jittered aim point
    double aim_error = 0;                // px, the whole-number jitter of the aim point
    bool moves = false;                  // flies every drawn frame
    std::string_view clip;               // played when placed; empty for none
    bool listens = false;                // follows its clip ends (kClipEnds)
    double lifetime = 5;                 // s
    bool fades_at_end = false;           // its lifetime plays "FadeOut" (else it goes at once)
    bool strikes_at_clip_end = false;    // its hit shape is off until its first clip ends
    std::optional<std::int64_t> damage;  // on the hero's side; none: the attacker's attack
    bool used_up = false;                // removed by the first body it does not pass
    bool bursts = false;                 // ... leaving an explosion with the same attacker
    std::int64_t heal = 0;               // the hero gains this much when it enters
    bool converts = false;               // turns hostile creatures into friends, hurts no one
    bool harmless = false;               // deals nothing itself to the hero or a friend
};

namespace detail {
// A type that flies toward its aim point.
constexpr MissileType flying(std::string_view type, double speed, double aim_error,
                             double lifetime) {
    MissileType t;
    t.type = type;
    t.speed = speed;
    t.aimed = true;
    t.aim_error = aim_error;
    t.moves = true;
    t.lifetime = lifetime;
    return t;
}
// A type that stays where it is placed and plays its clip there, following its end.
constexpr MissileType standing(std::string_view type, std::string_view clip, double lifetime = 5) {
    MissileType t;
    t.type = type;
    t.clip = clip;
    t.listens = true;
    t.lifetime = lifetime;
    return t;
}
// A type that stays where it is placed and lets its clip run.
constexpr MissileType still(std::string_view type, double lifetime) {
    MissileType t;
    t.type = type;
    t.lifetime = lifetime;
    return t;
}
constexpr MissileType with_clip(MissileType t, std::string_view clip, bool listens) {
    t.clip = clip;
    t.listens = listens;
    return t;
}
constexpr MissileType dealing(MissileType t, std::int64_t damage) {
    t.damage = damage;
    return t;
}
constexpr MissileType used_up(MissileType t) {
    t.used_up = true;
    return t;
}
constexpr MissileType bursting(MissileType t) {
    t.used_up = true;
    t.bursts = true;
    return t;
}
constexpr MissileType fading(MissileType t) {
    t.fades_at_end = true;
    return t;
}
constexpr MissileType striking_at_clip_end(MissileType t) {
    t.strikes_at_clip_end = true;
    return t;
}
constexpr MissileType healing(MissileType t, std::int64_t heal) {
    t.heal = heal;
    return t;
}
constexpr MissileType converting(MissileType t) {
    t.converts = true;
    return t;
}
constexpr MissileType harmless(MissileType t) {
    t.harmless = true;
    return t;
}
// Turned toward its aim point, but it stays where it is placed.
constexpr MissileType turned(MissileType t, double aim_error) {
    t.aimed = true;
    t.aim_error = aim_error;
    return t;
}
}  // namespace detail

// Damage without a value of its own is the attacker's current attack; lifetimes without a
// value of their own are 5 s.
inline constexpr std::array<MissileType, 23> kMissileTypes{{
    detail::used_up(detail::flying("Missile_Arrow", 190, 23, 3)),
    detail::used_up(detail::flying("Missile_Bullet", 280, 20, 2)),
    detail::bursting(detail::dealing(detail::flying("Missile_Cannon", 230, 24, 3), 0)),
    detail::flying("Missile_Slash", 300, 10, 0.3),
    detail::standing("Missile_KatanaSlash", "KatanaSlash"),
    detail::striking_at_clip_end(detail::standing("Missile_Thunder", "Thunder")),
    detail::flying("Missile_Beam", 250, 20, 5),
    detail::with_clip(detail::flying("Missile_Cosmos", 200, 20, 5), "FadeOut", true),
    detail::dealing(detail::turned(detail::standing("Missile_Wave", "Wave"), 14), 24),
    detail::dealing(detail::flying("Missile_Koban", 240, 20, 5), 30),
    detail::dealing(detail::standing("Missile_WolfSlash", "WolfSlash"), 71),
    detail::healing(detail::dealing(detail::standing("Missile_Heart", "FadeOut"), 68), 70),
    detail::dealing(detail::standing("Missile_Web", "Web", 10), 110),
    detail::dealing(detail::standing("Missile_Flame", "Flame"), 156),
    detail::dealing(
        detail::with_clip(detail::flying("Missile_MetalBall", 180, 20, 8), "Rolling", true), 182),
    detail::fading(detail::dealing(detail::standing("Missile_Collapse", "Collapse"), 500)),
    detail::fading(detail::dealing(detail::standing("Missile_Sun", "Sun"), 200)),
    detail::striking_at_clip_end(detail::dealing(detail::standing("Missile_Gold", "Fall"), 180)),
    detail::fading(detail::converting(detail::standing("Missile_Smile", "Smile", 6))),
    detail::used_up(detail::flying("Missile_KingsCarrot", 170, 30, 3)),
    detail::used_up(
        detail::with_clip(detail::flying("Missile_KingsStar", 130, 36, 8), "Rotate", false)),
    detail::harmless(detail::bursting(
        detail::with_clip(detail::flying("Missile_KingsPresent", 160, 28, 6), "Rotate", false))),
    // The burst of a cannon or a present: its particles, and the look of its own clip.
    detail::with_clip(detail::still("Missile_Explosion", 1), "Burst", false),
}};

// The row of exactly this type, or null.
constexpr const MissileType* missile_type(std::string_view type) {
    for (const MissileType& t : kMissileTypes)
        if (t.type == type) return &t;
    return nullptr;
}

// What follows the end of a clip, for the types that listen. Clips not named here ("Web",
// "Rolling", "Collapse", "Sun", "Smile") change nothing when they end.
enum class ClipEnd {
    Strike,   // the hit shape goes on (what stands there now is hit), then "FadeOut"
    FadeOut,  // "FadeOut" plays
    Remove,   // the missile leaves
};
struct ClipEndRule {
    std::string_view clip;
    ClipEnd then;
};
inline constexpr std::array<ClipEndRule, 7> kClipEnds{{
    {"Thunder", ClipEnd::Strike},
    {"Fall", ClipEnd::Strike},
    {"KatanaSlash", ClipEnd::FadeOut},
    {"WolfSlash", ClipEnd::FadeOut},
    {"Wave", ClipEnd::Remove},
    {"Flame", ClipEnd::Remove},
    {"FadeOut", ClipEnd::Remove},
}};

}  // namespace bonewild
