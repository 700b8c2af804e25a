// Bonewild: start-up, then the frame loop, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "globals/game_context.h"
#include "platform/headless_app.h"
#include "platform/sdl_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = platform::parse_options(args, error);
    if (!opts) {
        std::fprintf(stderr, "bonewild: %s\n%s", error.c_str(), platform::usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(platform::usage().c_str(), stdout);
        return 0;
    }
    bonewild::GameContext game(*opts);
    // The window (with sound and the store opener) exists before the first screen starts.
    platform::SdlApp window(game);
    if (!opts->headless && !window.open()) return 1;
    const std::string first =
        opts->scene.empty() ? bonewild::GameContext::kFirstScreen : opts->scene;
    if (!game.tree().start_screen(first)) return 1;
    game.log().info("Started on screen " + game.tree().current_screen_name());
    return opts->headless ? platform::HeadlessApp(game).run() : window.run();
}
