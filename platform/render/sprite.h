// A picture in the tree: offset and pivot, mirroring, rotation (also toward a point), scale,
// colour factors, frames of a sprite sheet. Its look can follow a clip player: while a clip
// plays, a look function turns the clip's name and progress into an offset, scale, rotation,
// colour and frame on top of the sprite's own values.
#pragma once

#include <functional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/render/canvas.h"

namespace platform {

class ClipPlayer;

// What a clip changes in a sprite's look at one moment.
struct SpriteLook {
    Vec2 offset;          // added to the sprite's offset
    Vec2 scale{1, 1};     // multiplies the sprite's scale
    double rotation = 0;  // added to the sprite's rotation, radians
    Color modulate;       // multiplies the sprite's colour factors
    int frame = -1;       // the sheet frame to show; -1 keeps the sprite's own
};

// Fills the look for `clip` at `progress` (0 to 1); the look arrives reset to no change.
using LookFunction =
    std::function<void(const std::string& clip, double progress, SpriteLook& look)>;

class Sprite : public Node {
  public:
    explicit Sprite(std::string name = "Sprite") : Node(std::move(name)) {}

    // The picture's file name, relative to the asset directory.
    void set_texture(std::string file) { texture_ = std::move(file), picture_ = {}; }
    const std::string& texture() const { return texture_; }

    // Centred: the picture's (frame's) centre sits on the node, else its top left corner;
    // then moved by the offset. The pivot of rotation is where the node stands.
    void set_centered(bool c) { centered_ = c; }
    void set_offset(Vec2 o) { offset_ = o; }
    Vec2 offset() const { return offset_; }
    void set_flip_h(bool f) { flip_h_ = f; }
    bool flip_h() const { return flip_h_; }
    void set_rotation(double radians) { rotation_ = radians; }
    double rotation() const { return rotation_; }
    // Turns the picture's right-hand side toward a point in the root's coordinates.
    void look_at(Vec2 global_point);
    void set_scale(Vec2 s) { scale_ = s; }
    Vec2 scale() const { return scale_; }
    void set_modulate(Color c) { modulate_ = c; }
    Color modulate() const { return modulate_; }
    // Kept visible where the world drawn after it hides it, and ringed on its ground
    // (SeeThrough in canvas.h); off by default.
    void set_see_through(SeeThrough s) { see_through_ = s; }
    SeeThrough see_through() const { return see_through_; }

    // A sheet of hframes x vframes equal frames, read left to right, top to bottom.
    void set_frames(int hframes, int vframes);
    void set_frame(int frame) { frame_ = frame; }
    int frame() const { return frame_; }

    // The clip player that drives the look, by path from this sprite (for example
    // "../AnimationPlayer"), found when the sprite joins the tree or at once when it is in it.
    void set_clip_player(std::string path);
    void set_look_function(LookFunction look) { look_ = std::move(look); }
    // The look in force now (no change without a player, a look or a clip).
    SpriteLook current_look() const;

    void draw(Canvas& canvas) override;

  protected:
    void entered_tree() override;

  private:
    void find_player();

    std::string texture_;
    PictureHandle picture_;  // where the canvas keeps the texture
    bool centered_ = true;
    Vec2 offset_;
    bool flip_h_ = false;
    double rotation_ = 0;
    Vec2 scale_{1, 1};
    Color modulate_;
    SeeThrough see_through_;
    int hframes_ = 1, vframes_ = 1, frame_ = 0;
    std::string player_path_;
    Handle<ClipPlayer> player_;
    LookFunction look_;
};

// Colour factors multiplied channel by channel.
constexpr Color multiply(Color a, Color b) {
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255), static_cast<std::uint8_t>(a.a * b.a / 255)};
}

}  // namespace platform
