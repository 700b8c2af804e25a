// What the world shows of a fight and a walk, drawn over the world and under the HUD's own
// controls: damage numbers over whoever is hurt, experience and bones where they are won, a
// short flash on a creature that is hit, a notice when the worn weapon breaks, a marker where
// a touch sends the hero, and an arrow at the screen's edge toward a king off screen (toward
// the way home once the king is beaten).
//
// It only listens (the context's fight events, the touch catcher) and reads what stands in
// the world; it changes nothing of the game and draws nothing from its generators, so that a
// seeded run ends the same with it as without it. Its times are the frames' own: it stands
// still with a paused world.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "scenes/feedback/edge_arrow.h"
#include "scenes/feedback/floating_texts.h"

namespace bonewild {

class Player;
class World;

class FeedbackLayer : public platform::Node {
  public:
    static constexpr double kFlashSeconds = 0.12;
    // A hit creature's picture turns to these colour factors for the flash.
    static constexpr platform::Color kFlash{255, 110, 110, 255};
    // A running hero that has not moved for this long has stopped (a tree, the world's edge).
    static constexpr double kStuckSeconds = 0.25;

    explicit FeedbackLayer(std::string name = "Feedback");

    // What floats now, in world points.
    const FloatingTexts& texts() const { return texts_; }
    // Where the touched walk leads, a world point; none once the hero arrives or stops.
    std::optional<platform::Vec2> marker() const { return marker_; }

    struct Pointer {
        // "King_Gorilla" (the king's type), "Zone_BackHome"; read it before the frame ends.
        std::string_view to;
        EdgeArrow arrow;
    };
    // The arrow toward a living king off screen, else toward the way home off screen once the
    // king is beaten; none when what it would point to is on the screen.
    std::optional<Pointer> pointer() const;
    // Whether this world's king has fallen in this visit or its skull is owned already.
    bool king_beaten() const;

    // A point of the root's coordinates in the world's (its things' positions).
    platform::Vec2 in_things(platform::Vec2 root_point) const;

    void draw(platform::Canvas& canvas) override;

  protected:
    void ready() override;
    void update(double dt) override;

  private:
    void on_hurt(platform::Node& victim, std::int64_t amount);
    void on_gain(FloatKind kind, std::int64_t amount);
    void on_weapon_broke(const std::string& piece);
    void on_touch();
    void follow_marker(double dt);
    void fade_flashes(double dt);
    World* world() const;
    Player* hero() const;
    // A point just above the thing's head, in the root's coordinates.
    platform::Vec2 over_head(const platform::Node& thing) const;

    FloatingTexts texts_;
    std::optional<platform::Vec2> marker_;  // in the root's coordinates
    platform::Vec2 hero_was_;
    double stuck_ = 0;
    struct Flash {
        platform::Handle<platform::Sprite> sprite;
        double left = 0;
    };
    std::vector<Flash> flashes_;
    bool king_fell_ = false;
    double clock_ = 0;  // s of running world, for the pulses
    double hero_height_ = 28;
};

}  // namespace bonewild
