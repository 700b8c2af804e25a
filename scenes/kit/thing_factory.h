// The factory of everything in a world: it reads the blueprints, the sprite list and the clip
// file at start-up, and makes a thing of a type through its family's behaviour class. A family
// whose class has not registered gets a standing entity built from the blueprint alone.
// Kept in the context (ctx.service<ThingFactory>()) from start-up on.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/clip_look.h"
#include "scenes/kit/blueprints.h"
#include "scenes/kit/sprite_list.h"

namespace platform {
class Context;
class Node;
}  // namespace platform

namespace bonewild {

class ThingFactory {
  public:
    // Makes the entity of a blueprint, not yet named or placed.
    using Maker = std::function<std::unique_ptr<platform::Node>(const Blueprint&)>;

    // Reads blueprints/things.json, textures/sprites.json and blueprints/clips.json below
    // `assets`, and checks that every blueprint's sprite, every spawnable type and every type
    // of `also_needed` (the missiles, which the kit does not know) is there. On a problem
    // returns it, naming the file.
    std::optional<std::string> load(const std::filesystem::path& assets,
                                    std::span<const std::string_view> also_needed = {});

    // A family's behaviour class ("Mob", "King", "Drop", ...); a later one replaces an earlier.
    void register_family(std::string family, Maker make);

    const BlueprintBook& blueprints() const { return blueprints_; }
    const SpriteList& sprites() const { return sprites_; }
    const platform::ClipBook& clips() const { return clips_; }

    // Whether `spawn` takes this type: creatures, friends, kings, pickups and effects.
    bool spawnable(std::string_view type) const;
    // A new thing of exactly this blueprint.
    std::unique_ptr<platform::Node> make(const Blueprint& bp) const;

  private:
    BlueprintBook blueprints_;
    SpriteList sprites_;
    platform::ClipBook clips_;
    std::map<std::string, Maker, std::less<>> makers_;
};

// The factory of the running game (null in a bare runtime).
ThingFactory* thing_factory(platform::Context& ctx);

}  // namespace bonewild
