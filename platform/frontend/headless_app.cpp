#include "platform/frontend/headless_app.h"

#include "platform/frontend/frame.h"
#include "platform/frontend/quit_signals.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/runtime/runtime.h"

namespace platform {

bool save_screenshot(Runtime& ctx, const std::string& path, Vec2 size) {
    SoftwareCanvas surface(ctx.log(), size);
    if (!surface.ok()) return false;
    surface.canvas().begin_frame();
    draw_frame(ctx, surface.canvas());
    return surface.canvas().save_png(path);
}

int HeadlessApp::run() {
    long frames = 0;
    bool failed = false;
    // Without --frames and with a `done`, the run lasts until it says so.
    const bool counted = ctx_.options().frames || !done_;
    const long want = ctx_.options().frames.value_or(kDefaultFrames);
    auto fails = [&] { return failed_ && (failed = failed_()); };
    while (!(counted ? frames >= want : done_()) && !fails() && !QuitSignals::received()) {
        ctx_.step_frames(1);
        ++frames;
    }
    if (counted && !failed) fails();
    ctx_.log().info("Ran " + std::to_string(frames) + " frames");
    if (failed) return 1;
    if (QuitSignals::received()) return 0;  // stopped early: no screenshot of a run cut short
    if (const auto& shot = ctx_.options().screenshot)
        if (!save_screenshot(ctx_, *shot)) return 1;
    return 0;
}

}  // namespace platform
