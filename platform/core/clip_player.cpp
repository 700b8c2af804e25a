#include "platform/core/clip_player.h"

#include <cmath>

#include "platform/core/context.h"
#include "platform/core/tree.h"

namespace platform {

void ClipPlayer::add_clip(const std::string& name, double length, bool repeat) {
    clips_[name] = Clip{length > 0 ? length : 0.0, repeat};
}

const Clip* ClipPlayer::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void ClipPlayer::play(const std::string& name) {
    if (playing_ && current_ == name) return;
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        if (in_tree())
            context().log().error("Clip player " + this->name() + " has no clip '" + name + "'");
        return;
    }
    current_ = name;
    current_clip_ = &it->second;
    position_ = 0;
    playing_ = true;
}

void ClipPlayer::stop() {
    playing_ = false;
    position_ = 0;
}

double ClipPlayer::progress() const {
    const Clip* c = current_clip_;
    return c && c->length > 0 ? std::min(1.0, position_ / c->length) : 0.0;
}

void ClipPlayer::entered_tree() {
    tree()->clips_.add(this, slot_);
}

void ClipPlayer::exiting_tree() {
    if (tree()) tree()->clips_.remove(slot_);
}

void ClipPlayer::advance(double dt) {
    if (!playing_ || !can_process()) return;
    const Clip& c = *current_clip_;
    position_ += dt;
    if (position_ + 1e-9 < c.length) return;
    if (c.repeat) {
        position_ = c.length > 0 ? std::fmod(position_, c.length) : 0;
        return;
    }
    position_ = c.length;
    playing_ = false;
    const std::string ended = current_;  // a handler may play another clip
    finished.emit(ended);
}

}  // namespace platform
