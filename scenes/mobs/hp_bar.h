// The bar over a creature or a king: its hit points against its cap, the fill stretched from
// the left edge (red, or green over a friend). Drawn in the world, with its owner.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/node.h"
#include "scenes/kit/sprite_list.h"

namespace platform {
class Sprite;
}

namespace bonewild {

class HpBar : public platform::Node {
  public:
    // The pictures are the sprite list's "HpBar_Back", "HpBar_Fill" and "HpBar_Fill_Friend".
    HpBar(std::string name, const SpriteList& sprites);

    // The fill shows `value` of `max_value`, held within the bar.
    void set(std::int64_t max_value, std::int64_t value);
    void set_friend(bool on);
    bool is_friend() const { return friend_; }

    std::int64_t max_value() const { return max_; }
    std::int64_t value() const { return value_; }
    // The part of the bar filled, 0 to 1.
    double fraction() const;

  private:
    platform::Sprite* fill_ = nullptr;  // our own child
    std::string fill_file_, friend_file_;
    std::int64_t max_ = 0, value_ = 0;
    bool friend_ = false;
};

}  // namespace bonewild
