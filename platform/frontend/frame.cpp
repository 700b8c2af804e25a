/*
 * Paints one picture from back to front: a black clear, the tree under the view's transform, the
 * focus highlight, and last the advert panel, which hides the rest while it shows. Later calls
 * cover earlier ones, so their order is the stacking order. The view, the focus and the ad service
 * may each be absent, and then their step is skipped.
 */
#include "platform/frontend/frame.h"

#include <cmath>
#include <string>

#include "platform/core/simulated_ads.h"
#include "platform/render/tree_renderer.h"
#include "platform/runtime/runtime.h"

namespace platform {
namespace {

// The desktop's stand-in for a rewarded video: it covers the whole game, says what it is and
// counts down to the reward.
void draw_simulated_advert(const SimulatedAds& ads, Canvas& canvas) {
    const Vec2 size = canvas.logical_size();
    // The panel is laid out in logical canvas units, so no transform from earlier drawing may
    // apply.
    canvas.set_transform({});
    canvas.fill_rect({0, 0, size.x, size.y}, Color{16, 20, 32, 255});
    canvas.outline_rect({8, 8, size.x - 16, size.y - 16}, Color{240, 200, 80, 255});
    const double mid = size.x / 2;
    canvas.draw_text("Simulated advert", {mid, size.y * 0.28}, 28, Color{240, 200, 80, 255},
                     TextAlign::Center);
    canvas.draw_text("A rewarded video would play here on a phone.", {mid, size.y * 0.45}, 14,
                     Color{220, 220, 220, 255}, TextAlign::Center);
    // Rounds up, so 2.3 seconds shows 3; the tiny subtraction keeps a rounding error such as
    // 3.0000001 from showing 4.
    const long left = std::lround(std::ceil(ads.seconds_left() - 1e-6));
    canvas.draw_text("Reward in " + std::to_string(left) + " s", {mid, size.y * 0.6}, 20,
                     Color{255, 255, 255, 255}, TextAlign::Center);
}

}  // namespace

void draw_frame(Runtime& rt, Canvas& canvas) {
    canvas.set_transform({});
    canvas.clear(Color{0, 0, 0, 255});
    // Set before world_transform() is asked for below, so the view knows this canvas's size by
    // then.
    if (View* view = rt.views().current()) view->set_screen_size(canvas.logical_size());
    TreeRenderer().draw(rt.tree().root(), canvas, rt.views().world_transform());
    if (const FocusNavigator* focus = rt.focus()) focus->draw_highlight(canvas);
    // The cast gives null for a missing ad service or one of another type, so neither draws a
    // panel.
    if (const auto* ads = dynamic_cast<const SimulatedAds*>(rt.ads()); ads && ads->showing())
        draw_simulated_advert(*ads, canvas);
}

}  // namespace platform
