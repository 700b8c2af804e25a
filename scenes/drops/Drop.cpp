/*
 * Runs a pickup's life on the ground until its timer ends or the hero's touch takes it. The
 * constructor connects the touch; ready starts the timer and the floating clip. A touch pays out
 * the bone or heart and removes the pickup, while a timeout removes it without reward.
 */
#include "scenes/drops/Drop.h"

#include "globals/game_context.h"
#include "globals/heal.h"
#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/kit/thing_parts.h"

namespace bonewild {

Drop::Drop(const Blueprint& bp) : Area(bp.type) {
    apply_collision(bp, *this);
    body_entered.connect(this, [this](platform::Node* body) { _on_body_entered(body); });
}

void Drop::ready() {
    if (auto* timer = find_as<platform::Timer>("ExistTimer")) {
        timer->timeout.connect(this, [this] { _on_ExistTimer_timeout(); });
        timer->start();
    }
    if (auto* clips = find_as<platform::ClipPlayer>("AnimationPlayer")) clips->play("Float");
}

// The container's parent is the world; the HUD is the world's child.
HUD* Drop::hud() const {
    platform::Node* world = parent() ? parent()->parent() : nullptr;
    return world ? world->find_as<HUD>("HUD") : nullptr;
}

void Drop::_on_body_entered(platform::Node* body) {
    if (taken_ || body->name().find("Player") == std::string::npos) return;
    taken_ = true;
    set_shape_enabled(false);
    GameContext& g = game(*this);
    // Told by part of the name, so "Drop_Bone2" still counts as a bone; a pickup with neither word
    // is taken without sound, sparkle or reward.
    const bool bone = name().find("Drop_Bone") != std::string::npos;
    const bool heart = name().find("Drop_Heart") != std::string::npos;
    if (bone || heart) {
        if (auto* sound = g.global().sound_get) sound->play();
        if (auto* things = dynamic_cast<Things*>(parent()))
            things->spawn("Effect_Sprite_Get", body->position().x,
                          body->position().y - kGetEffectRise);
    }
    HUD* h = hud();
    if (bone && h) h->_get_bone(1);
    if (heart) {
        UserData& d = g.data().userData;
        // Written before _set_hp_bar is called, so the bar is set with the new hit points in
        // place.
        d.hp = healed(d.hp, kHeartHitPoints, d.max_hp);
        if (h) h->_set_hp_bar();
    }
    queue_free();
}

void Drop::_on_ExistTimer_timeout() {
    queue_free();
}

}  // namespace bonewild
