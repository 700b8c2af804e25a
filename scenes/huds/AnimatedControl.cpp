/*
 * Copies the playing clip's colour factors onto the control at each update.
 */
#include "scenes/huds/AnimatedControl.h"

namespace bonewild {

AnimatedControl::AnimatedControl(std::string name, const platform::ClipBook& book)
    : Control(std::move(name)) {
    set_takes_touches(false);
    set_process(true);
    player_ = add_new<platform::ClipPlayer>("AnimationPlayer");
    // The parameter has been moved into the base, so the name is read back from there.
    if (const auto* clips = book.clips(this->name())) {
        looks_ = *clips;
        book.add_clips(this->name(), *player_);
    }
}

void AnimatedControl::update(double) {
    platform::Tint tint;
    // With no look for the current clip, the default tint is set, clearing any earlier one.
    auto it = looks_.find(player_->current());
    if (it != looks_.end()) {
        const platform::SpriteLook s = platform::sample_look(it->second.look, player_->progress());
        tint = {s.modulate.r / 255.0, s.modulate.g / 255.0, s.modulate.b / 255.0,
                s.modulate.a / 255.0};
    }
    set_modulate(tint);
}

}  // namespace bonewild
