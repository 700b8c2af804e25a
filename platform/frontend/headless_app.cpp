#include "platform/frontend/headless_app.h"

#include "platform/frontend/frame.h"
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
    if (ctx_.options().frames || !done_) {
        const long want = ctx_.options().frames.value_or(kDefaultFrames);
        if (!failed_) {
            ctx_.step_frames(want);
            frames = want;
        }
        while (failed_ && frames < want && !(failed = failed_())) {
            ctx_.step_frames(1);
            ++frames;
        }
        if (failed_ && !failed) failed = failed_();
    } else {
        while (!done_() && !(failed_ && (failed = failed_()))) {
            ctx_.step_frames(1);
            ++frames;
        }
    }
    ctx_.log().info("Ran " + std::to_string(frames) + " frames");
    if (failed) return 1;
    if (const auto& shot = ctx_.options().screenshot)
        if (!save_screenshot(ctx_, *shot)) return 1;
    return 0;
}

}  // namespace platform
