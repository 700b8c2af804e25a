#include "platform/headless_app.h"

#include "platform/canvas_sdl.h"
#include "platform/context.h"
#include "platform/render_tree.h"

namespace platform {

bool save_screenshot(Context& ctx, const std::string& path, Vec2 size) {
    SoftwareCanvas surface(ctx.log(), size);
    if (!surface.ok()) return false;
    TreeRenderer renderer;
    surface.canvas().begin_frame();
    renderer.draw_frame(ctx, surface.canvas());
    return surface.canvas().save_png(path);
}

int HeadlessApp::run() {
    long frames = 0;
    if (ctx_.options().frames || !done_) {
        frames = ctx_.options().frames.value_or(kDefaultFrames);
        ctx_.step_frames(frames);
    } else {
        while (!done_()) {
            ctx_.step_frames(1);
            ++frames;
        }
    }
    ctx_.log().info("Ran " + std::to_string(frames) + " frames");
    if (const auto& shot = ctx_.options().screenshot)
        if (!save_screenshot(ctx_, *shot)) return 1;
    return 0;
}

}  // namespace platform
