/*
 * Reads the blueprints, sprite list and clips into tables, checks them against each other, and
 * later turns single blueprints into nodes. Loading stops at the first file that fails to read,
 * and an empty result means success. What a blueprint becomes depends on the maker registered for
 * its family at the moment of the call, so a family registered late yields plain standing things
 * until then.
 */
#include "scenes/kit/thing_factory.h"

#include <array>

#include "globals/type_names.h"
#include "platform/core/context.h"
#include "platform/core/json_check.h"
#include "scenes/kit/standing_thing.h"

namespace bonewild {
namespace {

// The families that `spawn` creates; everything else is placed by the layouts or fired.
constexpr std::array<std::string_view, 4> kSpawnFamilies = {"Mob", "King", "Drop", "Effect"};

// Every type `spawn` must know beside the fighters: the pickups and the effects.
constexpr std::array<std::string_view, 5> kOtherSpawnTypes = {
    "Drop_Bone", "Drop_Heart", "Effect_Particle_Drop", "Effect_Particle_Explosion",
    "Effect_Sprite_Get"};

}  // namespace

// Tables read before a problem turns up stay filled, so a factory whose load returned a problem is
// only partly checked.
std::optional<std::string> ThingFactory::load(const std::filesystem::path& assets,
                                              std::span<const std::string_view> also_needed) {
    const auto prints = assets / "blueprints" / "things.json";
    if (auto problem = blueprints_.load_file(prints)) return problem;
    if (auto problem = load_sprite_list(assets / "textures" / "sprites.json", sprites_))
        return problem;
    const auto clip_file = assets / "blueprints" / "clips.json";
    std::string error;
    if (!clips_.load_file(clip_file.string(), error)) return error;

    // An empty sprite name passes: add_parts then leaves the picture out.
    for (const auto& [type, bp] : blueprints_.all())
        if (!bp.sprite.empty() && !sprites_.count(bp.sprite))
            return prints.string() + ": type \"" + type + "\": no sprite \"" + bp.sprite +
                   "\" in the sprite list";
    // Every part a kind needs, all of them named at once.
    std::string lacking;
    for (const auto& [type, bp] : blueprints_.all())
        for (std::string_view part : missing_parts(bp))
            lacking += std::string(lacking.empty() ? "" : "; ") + "type \"" + type +
                       "\" lacks the area \"" + std::string(part) + "\" that its kind needs";
    if (!lacking.empty()) return prints.string() + ": " + lacking;
    std::optional<std::string> missing;
    // Keeps only the first gap: once `missing` is set, later calls do nothing, so a missing
    // fighter hides a missing pickup or "Player".
    auto need = [&](std::string_view type) {
        if (!missing && !blueprints_.find(type))
            missing = prints.string() + ": no blueprint for \"" + std::string(type) + "\"";
    };
    for_each_fighter_type(need);
    for (auto t : kOtherSpawnTypes) need(t);
    for (auto t : also_needed) need(t);
    need("Player");
    return missing;
}

void ThingFactory::register_family(std::string family, Maker make) {
    makers_[std::move(family)] = std::move(make);
}

// False covers both a type without a blueprint and one of another family.
bool ThingFactory::spawnable(std::string_view type) const {
    const Blueprint* bp = blueprints_.find(type);
    if (!bp) return false;
    for (auto f : kSpawnFamilies)
        if (bp->family == f) return true;
    return false;
}

// A registered maker's result goes back as it is, even null; the standing thing replaces a missing
// maker, not a failed one.
std::unique_ptr<platform::Node> ThingFactory::make(const Blueprint& bp) const {
    if (auto it = makers_.find(bp.family); it != makers_.end()) return it->second(bp);
    return make_standing_thing(bp, *this);
}

ThingFactory* thing_factory(platform::Context& ctx) {
    return ctx.service<ThingFactory>();
}

}  // namespace bonewild
