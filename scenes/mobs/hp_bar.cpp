/*
 * Shows hit points by scaling a fill sprite sideways over a back sprite, with pictures taken from
 * the sprite list. The constructor looks up both fill pictures once, so set_friend() can swap them
 * without the list. Each set() stores its numbers and rescales the fill from fraction(), which
 * reads them back.
 */
#include "scenes/mobs/hp_bar.h"

#include <algorithm>

#include "platform/render/sprite.h"

namespace bonewild {
namespace {

std::string file_of(const SpriteList& sprites, const std::string& type) {
    auto it = sprites.find(type);
    return it == sprites.end() ? std::string() : it->second.file;
}

// The fill's width in pixels (the back is a pixel wider on each side).
double fill_width(const SpriteList& sprites) {
    auto it = sprites.find("HpBar_Fill");
    return it == sprites.end() ? 20.0 : it->second.frame_w;
}

}  // namespace

HpBar::HpBar(std::string name, const SpriteList& sprites)
    : Node(std::move(name)),
      fill_file_(file_of(sprites, "HpBar_Fill")),
      friend_file_(file_of(sprites, "HpBar_Fill_Friend")) {
    auto* back = add_new<platform::Sprite>("Back");
    back->set_texture(file_of(sprites, "HpBar_Back"));
    // The fill scales from its left edge: its node stands there.
    fill_ = add_new<platform::Sprite>("Fill");
    fill_->set_texture(fill_file_);
    fill_->set_centered(false);
    const double w = fill_width(sprites);
    // A 20-pixel fill starts at x = -10; at half health it covers -10 to 0, its left edge unmoved.
    fill_->set_position({-w / 2, 0});
    if (auto it = sprites.find("HpBar_Fill"); it != sprites.end())
        fill_->set_offset({0, -it->second.frame_h / 2.0});
}

double HpBar::fraction() const {
    // A cap of zero, as before the first set(), gives an empty bar instead of a division by zero.
    if (max_ <= 0) return 0;
    return std::clamp(static_cast<double>(value_) / static_cast<double>(max_), 0.0, 1.0);
}

void HpBar::set(std::int64_t max_value, std::int64_t value) {
    max_ = max_value;
    value_ = value;
    fill_->set_scale({fraction(), 1});
}

void HpBar::set_friend(bool on) {
    friend_ = on;
    fill_->set_texture(on ? friend_file_ : fill_file_);
}

}  // namespace bonewild
