// The hero stays in sight: where a tree top hides it, its silhouette shows through; a hero
// that nothing hides is drawn exactly as without the silhouette. Drawn on the software canvas
// as a screenshot is.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/frame.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/render/sprite.h"
#include "tests/scenes/hero/hero_world.h"

using namespace bonewild;
using bonewild::testing::HeroWorld;

namespace {

struct Shots {
    HeroWorld w;
    platform::SoftwareCanvas surface{w.log(), {640, 360}};

    // The hero's pictures (its body and the skull and weapon it wears) with the silhouette on
    // or off; the ring stays as it is.
    void silhouettes(bool on) {
        auto* body = w.el<platform::Sprite>("Things/Player/Sprite");
        ASSERT_NE(body, nullptr);
        std::vector<platform::Sprite*> all{body};
        for (const auto& c : body->children())
            if (auto* s = dynamic_cast<platform::Sprite*>(c.get())) all.push_back(s);
        for (platform::Sprite* s : all) {
            platform::SeeThrough st = s->see_through();
            st.silhouette.a = on ? Player::kSeeThrough.silhouette.a : 0;
            s->set_see_through(st);
        }
    }
    std::vector<std::uint32_t> shot() {
        surface.canvas().begin_frame();
        platform::draw_frame(*w.ctx, surface.canvas());
        std::vector<std::uint32_t> px;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) px.push_back(surface.pixel(x, y));
        return px;
    }
    // The pixels that differ with the silhouette on and off, and the box around them.
    struct Diff {
        int count = 0;
        platform::Rect box;
    };
    Diff diff() {
        silhouettes(false);
        const auto off = shot();
        silhouettes(true);
        const auto on = shot();
        Diff d;
        int x0 = 640, y0 = 360, x1 = -1, y1 = -1;
        for (int i = 0; i < 640 * 360; ++i)
            if (on[i] != off[i]) {
                ++d.count;
                x0 = std::min(x0, i % 640), x1 = std::max(x1, i % 640);
                y0 = std::min(y0, i / 640), y1 = std::max(y1, i / 640);
            }
        if (d.count) d.box = {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
        return d;
    }
};

}  // namespace

TEST(HeroSeeThrough, SilhouetteShowsOnlyWhereATreeTopHidesTheHero) {
    Shots s;
    ASSERT_TRUE(s.surface.ok());
    // In the open where the jungle starts nothing hides the hero: not one pixel changes.
    EXPECT_EQ(s.diff().count, 0);

    // A tree just below the hero is drawn after it, its crown over the hero.
    s.w.place("Nature_Tree", "Tree_InFront", {0, 14});
    s.w.step(2);
    const auto d = s.diff();
    EXPECT_GT(d.count, 20);
    // All of it within the hero's picture on the screen (16 x 16 pixels or so about its feet).
    const platform::Vec2 hero = s.w.on_screen(s.w.hero_at());
    EXPECT_GE(d.box.x, hero.x - 16);
    EXPECT_LE(d.box.x + d.box.w, hero.x + 16);
    EXPECT_GE(d.box.y, hero.y - 32);
    EXPECT_LE(d.box.y + d.box.h, hero.y + 2);
}
