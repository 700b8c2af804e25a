// The parts a blueprint gives a thing: its root element (a moving or solid body, an area or a
// plain node) with its shape, layer and mask; its picture following its clips; its overlap
// areas; its particles; and the one-shot "ExistTimer" of things with a lifetime.
#pragma once

#include <memory>
#include <string>

#include "platform/core/node.h"
#include "scenes/kit/blueprints.h"

namespace platform {
class CollisionObject;
}

namespace bonewild {

class ThingFactory;

// The shape, layer and mask of the blueprint, on a body or an area made by a behaviour class.
void apply_collision(const Blueprint& bp, platform::CollisionObject& object);

// The root element of the blueprint's kind (no behaviour), named by its type.
std::unique_ptr<platform::Node> make_plain_root(const Blueprint& bp);

// Adds the children: "Sprite" (the picture, pivoted where the thing stands, following the
// clips), "AnimationPlayer" (the type's clips), one area per blueprint area, "Particles" and
// "ExistTimer" (one-shot, not started). Missing pieces (no sprite, no clips) are left out.
void add_parts(platform::Node& root, const Blueprint& bp, const ThingFactory& factory);

}  // namespace bonewild
