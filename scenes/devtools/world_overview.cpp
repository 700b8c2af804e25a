#include "scenes/devtools/world_overview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/render/canvas_viewport.h"
#include "platform/render/tree_renderer.h"
#include "platform/runtime/runtime.h"
#include "scenes/HUD.h"
#include "scenes/worlds/World.h"

namespace bonewild {

namespace {

// The world is drawn at its own size, then shrunk to a half, a third, ... (one pixel of each
// square), so that the picture is at most this wide.
constexpr double kMaxWidth = 800;
// Beyond this the picture would only be slow to make and to look at.
constexpr double kMaxSide = 4096;

}  // namespace

bool write_world_overview(platform::Runtime& rt, const std::string& path) {
    auto* world = dynamic_cast<World*>(rt.tree().current_screen());
    auto* ground = world ? world->find_as<platform::Control>("Ground") : nullptr;
    if (!ground) {
        rt.log().error("Overview: the screen " + rt.tree().current_screen_name() +
                       " is no world with a ground");
        return false;
    }
    const platform::Rect r = ground->global_rect();
    if (!(r.w >= 1 && r.h >= 1 && r.w <= kMaxSide && r.h <= kMaxSide)) {
        rt.log().error("Overview: the ground of " + world->name() + " is of no size to draw");
        return false;
    }
    // The software canvas fits its logical screen into the page; a page a power of two times
    // the screen keeps every picture's edges on whole pixels, so the ground's tiles meet.
    double times = 1;
    while (platform::kLogicalSize.x * times < r.w || platform::kLogicalSize.y * times < r.h)
        times *= 2;
    platform::SoftwareCanvas page(rt.log(), platform::kLogicalSize * times);
    if (!page.ok()) {
        rt.log().error("Overview: no software canvas");
        return false;
    }
    HUD* hud = world->hud();
    const bool hud_shown = hud && hud->visible();
    if (hud) hud->set_visible(false);
    auto& canvas = page.canvas();
    canvas.begin_frame();
    canvas.clear(platform::Color{0, 0, 0, 255});
    const double zoom = 1 / times;
    platform::TreeRenderer().draw(rt.tree().root(), canvas, {{-r.x * zoom, -r.y * zoom}, zoom});
    if (hud) hud->set_visible(hud_shown);

    const int shrink = std::max(2, static_cast<int>(std::ceil(r.w / kMaxWidth)));
    const int w = std::max(1, static_cast<int>(r.w) / shrink),
              h = std::max(1, static_cast<int>(r.h) / shrink);
    std::vector<std::uint8_t> rgb(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = page.pixel(x * shrink, y * shrink);
            std::uint8_t* d = &rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3];
            d[0] = std::uint8_t(c >> 16);
            d[1] = std::uint8_t(c >> 8);
            d[2] = std::uint8_t(c);
        }
    if (auto problem = platform::write_png_file(path, {w, h, 3, rgb.data()})) {
        rt.log().error("Overview: " + *problem);
        return false;
    }
    rt.log().info("Overview of " + world->name() + " written to " + path);
    return true;
}

}  // namespace bonewild
