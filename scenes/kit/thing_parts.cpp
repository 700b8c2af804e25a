/*
 * Builds a thing's nodes from its blueprint in two steps, first a root and then the children below
 * it. A behaviour class that is itself the root, such as Missile, calls apply_collision and
 * add_parts; make_plain_root serves things without behaviour and applies the collision itself. The
 * sprite is tied to the clip player by node name and to the factory's clip table by pointer.
 */
#include "scenes/kit/thing_parts.h"

#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "scenes/kit/thing_factory.h"

namespace bonewild {

void apply_collision(const Blueprint& bp, platform::CollisionObject& object) {
    object.set_shape(bp.shape);
    object.set_layer(bp.layer);
    object.set_mask(bp.mask);
}

std::unique_ptr<platform::Node> make_plain_root(const Blueprint& bp) {
    std::unique_ptr<platform::Node> root;
    switch (bp.root) {
        case RootKind::Moving:
            root = std::make_unique<platform::MovingBody>(bp.type);
            break;
        case RootKind::Static:
            root = std::make_unique<platform::StaticBody>(bp.type);
            break;
        case RootKind::Area:
            root = std::make_unique<platform::Area>(bp.type);
            break;
        case RootKind::Plain:
            return std::make_unique<platform::Node>(bp.type);
    }
    // The cast holds because the plain kind, which has no collision, has already returned; a new
    // root kind that is no collision object must return early too.
    apply_collision(bp, static_cast<platform::CollisionObject&>(*root));
    return root;
}

void add_parts(platform::Node& root, const Blueprint& bp, const ThingFactory& factory) {
    const auto* clips = factory.clips().clips(bp.type);
    if (clips) {
        auto* player = root.add_new<platform::ClipPlayer>("AnimationPlayer");
        factory.clips().add_clips(bp.type, *player);
    }
    if (auto it = factory.sprites().find(bp.sprite);
        !bp.sprite.empty() && it != factory.sprites().end()) {
        const SpriteInfo& info = it->second;
        auto* sprite = root.add_new<platform::Sprite>("Sprite");
        sprite->set_texture(info.file);
        sprite->set_centered(false);
        // With centring off, this puts the picture's pivot on the node's origin: a pivot of (16,
        // 30) gives an offset of (-16, -30).
        sprite->set_offset(platform::Vec2{0, 0} - info.pivot);
        sprite->set_frames(info.frames, 1);
        if (clips) {
            // The path starts at the sprite, so it climbs to the root and down to the sibling
            // added above.
            sprite->set_clip_player("../AnimationPlayer");
            // The factory lives for the whole run: the sprite reads its looks in place.
            sprite->set_look_function(
                [clips](const std::string& clip, double progress, platform::SpriteLook& out) {
                    // A clip missing from the table leaves `out` as it was.
                    auto c = clips->find(clip);
                    if (c != clips->end()) out = platform::sample_look(c->second.look, progress);
                });
        }
    }
    for (const AreaPrint& a : bp.areas) {
        auto* area = root.add_new<platform::Area>(a.name, a.shape);
        area->set_layer(0);  // nothing looks for areas
        area->set_mask(a.mask);
    }
    if (bp.particles) root.add_new<platform::ParticleEmitter>("Particles", *bp.particles);
    if (bp.lifetime) root.add_new<platform::Timer>("ExistTimer", *bp.lifetime, true, false);
}

}  // namespace bonewild
