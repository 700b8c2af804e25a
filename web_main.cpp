// Bonewild in a browser tab: the page (web/page.js) packs the assets, mounts the save folder
// from IndexedDB and calls this with the address's options (--seed, --script); then the frame
// loop runs on the browser's animation frames.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "globals/game_context.h"
#include "platform/core/options.h"
#include "platform/frontend/frame.h"
#include "platform/ui/script.h"
#include "platform/web/web_app.h"
#include "platform/web/web_canvas.h"
#include "scenes/devtools/world_script.h"
#include "scenes/screens.h"

namespace {

// --script: the same dumps as a headless run prints, each a line of the console; a
// screenshot is the frame drawn afresh on the page's canvas, written into the page's memory.
std::unique_ptr<platform::ScriptRunner> script_runner(bonewild::GameContext& game,
                                                      platform::WebApp& app,
                                                      platform::Script script) {
    platform::ScriptRunner::Hooks hooks;
    hooks.screenshot = [&game, &app](const std::string& file, std::string& why) {
        why = "see the log";
        app.canvas().begin_frame();
        platform::draw_frame(game, app.canvas());
        return app.canvas().save_png(file);
    };
    bonewild::add_game_hooks(hooks, game.tree());
    return std::make_unique<platform::ScriptRunner>(game.tree(), std::move(script),
                                                    std::move(hooks), std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = platform::parse_options(args, error);
    if (!opts) {
        std::fprintf(stderr, "bonewild: %s\n", error.c_str());
        return 2;
    }
    std::optional<platform::Script> script;
    if (opts->script && !(script = platform::load_script(*opts->script, error))) {
        std::fprintf(stderr, "bonewild: %s\n", error.c_str());
        return 2;
    }
    // Kept alive after main has handed the page the loop: WebApp::run never returns.
    bonewild::GameContext game(*opts);
    const std::string broken = bonewild::register_screens(game);
    if (!game.layouts().problems().empty()) {
        std::fprintf(stderr, "bonewild: cannot start: see the problems with %s above\n",
                     broken.c_str());
        return 1;
    }
    platform::WebApp app(game);
    app.open();
    game.apply_settings();
    const std::string first =
        opts->scene.empty() ? bonewild::GameContext::kFirstScreen : opts->scene;
    if (!game.tree().start_screen(first)) return 1;
    game.log().info("Started on screen " + game.tree().current_screen_name() + " in the page");
    std::unique_ptr<platform::ScriptRunner> runner;
    if (script) {
        runner = script_runner(game, app, std::move(*script));
        runner->attach();
        app.set_fixed_step(true);
        app.stop_when([&] { return runner->finished(); });
    }
    app.run();
}
