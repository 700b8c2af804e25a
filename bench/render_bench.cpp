// Drawing a busy world on the software canvas: many sprites in a y-sorted container under a
// zoomed view, with a HUD of texts on a screen layer.
#include <benchmark/benchmark.h>

#include "platform/frontend/frame.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/render/screen_layer.h"
#include "platform/render/sprite.h"
#include "platform/render/view.h"
#include "platform/render/ysort.h"
#include "platform/runtime/runtime.h"

namespace {

struct Label : platform::Node {
    std::string text;
    explicit Label(std::string t) : Node("Label"), text(std::move(t)) {}
    void draw(platform::Canvas& c) override {
        c.draw_text(text, global_position(), 12, {255, 255, 255, 255}, platform::TextAlign::Left);
    }
};

void BM_DrawWorld(benchmark::State& state) {
    platform::Options o;
    o.headless = true;
    o.seed = 1;
    o.capture_log = true;
    o.data_dir = "/tmp";
    platform::Runtime ctx(o);
    const auto sprites = static_cast<int>(state.range(0));
    // The factory captures the count by value, so it carries its own copy rather than a reference
    // to this function's local.
    ctx.tree().register_screen("World_Bench", [sprites](platform::Context&) {
        auto w = std::make_unique<platform::Node>("World_Bench");
        w->add_new<platform::View>("View")->set_zoom(1.5);
        auto* things = w->add_new<platform::YSort>("Things");
        for (int i = 0; i < sprites; ++i) {
            auto* s = things->add_new<platform::Sprite>("Mob");
            s->set_texture("textures/none.png");  // the placeholder: no asset files needed
            // The products wrap at 640 and 360, which scatters the sprites identically in every
            // run: sprite 20 lands at (740 % 640, 1060 % 360) = (100, 340). 37 shares no factor
            // with 640, so x repeats only after 640 sprites and the 300 of the larger case all
            // stand apart.
            s->set_position({static_cast<double>(i * 37 % 640), static_cast<double>(i * 53 % 360)});
        }
        auto* hud = w->add_new<platform::ScreenLayer>("HUD");
        for (int i = 0; i < 10; ++i)
            hud->add_new<Label>("Bones " + std::to_string(i))->set_position({10, 10.0 + i * 14});
        return w;
    });
    ctx.tree().start_screen("World_Bench");
    platform::SoftwareCanvas surface(ctx.log(), {1280, 720}, "/nonexistent");
    // No frame is stepped between draws, so each iteration draws the same unchanged tree.
    for (auto _ : state) {
        surface.canvas().begin_frame();
        platform::draw_frame(ctx, surface.canvas());
    }
    // Only sprites count as items: 1,000 iterations at 300 sprites report 300,000, though the time
    // includes the ten labels too.
    state.SetItemsProcessed(state.iterations() * sprites);
}
BENCHMARK(BM_DrawWorld)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
