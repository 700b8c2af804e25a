#include "platform/render/sprite.h"

#include <algorithm>

#include "platform/core/clip_player.h"

namespace platform {

void Sprite::look_at(Vec2 global_point) {
    rotation_ = (global_point - global_position()).angle();
}

void Sprite::set_frames(int hframes, int vframes) {
    hframes_ = std::max(1, hframes);
    vframes_ = std::max(1, vframes);
}

void Sprite::set_clip_player(std::string path) {
    player_path_ = std::move(path);
    player_.reset();
    if (in_tree()) find_player();
}

void Sprite::entered_tree() {
    if (!player_path_.empty()) find_player();
}

void Sprite::find_player() {
    player_ = Handle<ClipPlayer>(find_as<ClipPlayer>(player_path_));
}

SpriteLook Sprite::current_look() const {
    SpriteLook look;
    ClipPlayer* p = player_.get();
    // A clip that has ended keeps the look of its last moment.
    if (p && look_ && !p->assigned().empty()) look_(p->assigned(), p->progress(), look);
    return look;
}

void Sprite::draw(Canvas& canvas) {
    if (texture_.empty()) return;
    SpriteLook look = current_look();
    // A clip's moves are drawn for a sprite facing right: a mirrored sprite lunges and turns
    // the other way.
    if (flip_h_) look.offset.x = -look.offset.x, look.rotation = -look.rotation;
    const Vec2 size = canvas.held_picture_size(picture_, texture_);
    const int frames = hframes_ * vframes_;
    const int frame = std::clamp(look.frame >= 0 ? look.frame : frame_, 0, frames - 1);
    const Vec2 cell{size.x / hframes_, size.y / vframes_};

    SpriteParams p;
    p.pos = global_position();
    p.scale = {scale_.x * look.scale.x, scale_.y * look.scale.y};
    p.rotation = rotation_ + look.rotation;
    p.flip_h = flip_h_;
    p.modulate = multiply(modulate_, look.modulate);
    p.see_through = see_through_;
    if (frames > 1 && size.x > 0)
        p.src = {cell.x * (frame % hframes_), cell.y * (frame / hframes_), cell.x, cell.y};
    // The node's point in picture pixels: the offset moves the picture away from it. Mirroring
    // turns the picture over in its place; the offset stays.
    const Vec2 corner = centered_ ? cell / 2 : Vec2{};
    p.pivot = corner - (offset_ + look.offset);
    canvas.draw_held_picture(picture_, texture_, p);
}

}  // namespace platform
