// The skull and the weapon are worn on the hero's picture: each hangs on its anchor of the
// sprite list, and stays on that point of the hero's picture while the hero's clips move, turn,
// scale and tint it, facing either way.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/clip_player.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::testing::HeroWorld;
using platform::SpriteParams;
using platform::Vec2;

namespace {

// Keeps what is drawn, by file.
class RecordingCanvas : public platform::Canvas {
  public:
    std::map<std::string, SpriteParams> drawn;
    Vec2 logical_size() const override { return {640, 360}; }
    void set_transform(const platform::Transform&) override {}
    platform::Transform transform() const override { return {}; }
    void clear(platform::Color) override {}
    void fill_rect(const platform::Rect&, platform::Color) override {}
    void outline_rect(const platform::Rect&, platform::Color) override {}
    void draw_picture(const std::string& file, const SpriteParams& p) override { drawn[file] = p; }
    Vec2 picture_size(const std::string& file) override {
        return file.find("actors/") != std::string::npos ? Vec2{96, 32} : Vec2{16, 16};
    }
    void draw_text(const std::string&, Vec2, double, platform::Color,
                   platform::TextAlign) override {}
    Vec2 text_size(const std::string&, double) override { return {}; }
};

// Where the point `q` of a picture `w` pixels wide (as drawn, before mirroring) lands on the
// canvas: the picture is placed by its pivot, mirrored in its place, scaled and turned about the
// pivot.
Vec2 landing(const SpriteParams& p, Vec2 q, double w) {
    const double x = p.flip_h ? w - q.x : q.x;
    const Vec2 local{(x - p.pivot.x) * p.scale.x, (q.y - p.pivot.y) * p.scale.y};
    const double c = std::cos(p.rotation), s = std::sin(p.rotation);
    return p.pos + Vec2{local.x * c - local.y * s, local.x * s + local.y * c};
}

}  // namespace

TEST(HeroLooks, TheSkullAndTheWeaponStayOnTheirAnchorsThroughEveryClip) {
    HeroWorld w(R"({"equip_skull": "Skull_Sun", "equip_item": "Item_Katana_1_1",
                    "items": [{"name": "Item_Katana_1_1", "hp": 9, "max_hp": 540}]})");
    bonewild::Player& hero = w.hero();
    const auto& info = bonewild::thing_factory(*w.ctx)->sprites().at("Player");
    auto* sprite = w.el<platform::Sprite>("Things/Player/Sprite");
    auto* clips = w.el<platform::ClipPlayer>("Things/Player/AnimationPlayer");
    const std::string skull = "textures/player/skull_sun.png";
    const std::string item = "textures/player/item_katana.png";
    for (bool right : {false, true}) {
        hero.move_player(w.on_screen(hero.position() + Vec2{right ? 50.0 : -50.0, 0}));
        ASSERT_EQ(sprite->flip_h(), right);
        for (const char* clip : {"Idle", "Run", "Attack", "Damage", "Death"}) {
            clips->stop();
            clips->play(clip);
            for (int frame = 0; frame < 40; frame += 3) {
                SCOPED_TRACE(std::string(clip) + (right ? " right, frame " : " left, frame ") +
                             std::to_string(frame));
                RecordingCanvas canvas;
                for (const char* part : {"Sprite", "Sprite/Skull", "Sprite/Item"})
                    w.el<platform::Sprite>(std::string("Things/Player/") + part)->draw(canvas);
                ASSERT_EQ(canvas.drawn.count(skull), 1u);
                ASSERT_EQ(canvas.drawn.count(item), 1u);
                const SpriteParams& body = canvas.drawn.at(info.file);
                for (const auto& [file, layer] :
                     {std::pair{skull, "Skull"}, std::pair{item, "Item"}}) {
                    const bonewild::SpriteAnchor& a = info.anchors.at(layer);
                    const SpriteParams& p = canvas.drawn.at(file);
                    const Vec2 on_body = landing(body, a.at, info.frame_w);
                    const Vec2 worn = landing(p, a.pivot, 16);
                    EXPECT_NEAR(worn.x, on_body.x, 1e-6) << layer;
                    EXPECT_NEAR(worn.y, on_body.y, 1e-6) << layer;
                    EXPECT_EQ(p.flip_h, body.flip_h);
                    EXPECT_EQ(p.rotation, body.rotation);
                    EXPECT_EQ(p.modulate, body.modulate) << layer;
                }
                w.step(3);
            }
        }
    }
}
