// Blueprints: what every type of thing in a world is made of, as data
// (assets/blueprints/things.json): the element its root is, its collision shape, its layer and
// mask, its overlap areas, its lifetime and its particles. Its picture is the sprite list's
// entry of the same name and its clips the clip file's. Read without exceptions; every problem
// names the type and the key.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/shape.h"
#include "platform/render/particles.h"

namespace bonewild {

// The runtime element a thing's root is.
enum class RootKind {
    Moving,  // a moving body that stops at the first collision (fighters, missiles)
    Static,  // a solid body that never moves (trees, buildings)
    Area,    // an overlap area (pickups, the back-home zone)
    Plain,   // no body (effects)
};

struct AreaPrint {
    std::string name;  // the child's name, such as "AttackArea"
    platform::Shape shape;
    platform::LayerMask mask = 0;
};

struct Blueprint {
    std::string type;    // "Mob_Pig"
    std::string family;  // the type name up to its first "_": "Mob", "King", "Drop", ...
    RootKind root = RootKind::Plain;
    platform::Shape shape;  // the root's, when it is a body or an area
    platform::LayerMask layer = 0, mask = 0;
    std::vector<AreaPrint> areas;
    std::optional<double> lifetime;  // seconds, for things that leave by themselves
    std::optional<platform::ParticleSettings> particles;
    std::string sprite;  // the sprite list's entry; empty for none
};

// The family of a type name: the part before the first "_" ("Player" has none: itself).
std::string_view family_of(std::string_view type);

// The areas that the blueprint's kind (its family, or its own type for a kind of one) finds by
// name and cannot do without, that the blueprint lacks: a hero without its "AttackArea" never
// hits. Empty when it has them all.
std::vector<std::string_view> missing_parts(const Blueprint& bp);

class BlueprintBook {
  public:
    // Parses the file's text; on a problem returns it (without the file name) and keeps the
    // old content.
    std::optional<std::string> parse(std::string_view text);
    // Reads the file; a problem names the file first.
    std::optional<std::string> load_file(const std::filesystem::path& path);

    // The blueprint of exactly this type name, or null.
    const Blueprint* find(std::string_view type) const;
    // The blueprint of the longest type name contained in `name` (an instance name such as
    // "Nature_Tree_3"), or null.
    const Blueprint* match(std::string_view name) const;
    const std::map<std::string, Blueprint, std::less<>>& all() const { return prints_; }

  private:
    std::map<std::string, Blueprint, std::less<>> prints_;
    bool digits_in_types_ = false;
};

}  // namespace bonewild
