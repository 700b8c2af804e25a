/*
 * Looks up a screen's track by name and installs a frame hook that acts only when the screen or
 * the pause state has changed.
 */
#include "scenes/screen_music.h"

#include <string>

#include "platform/runtime/runtime.h"

namespace bonewild {

std::string_view music_of_screen(std::string_view screen) {
    for (const ScreenMusic& row : kScreenMusic)
        if (row.screen == screen) return row.track;
    return {};
}

void follow_screen_music(platform::Runtime& rt) {
    // The captures carry the last seen state from frame to frame, hence mutable; the runtime is
    // held by reference and must outlive the hook.
    rt.tree().add_frame_hook([&rt, screen = std::string(), held = false](double) mutable {
        platform::Tree& tree = rt.tree();
        if (tree.current_screen_name() != screen) {
            screen = tree.current_screen_name();
            const std::string_view track = music_of_screen(screen);
            if (!track.empty()) rt.audio().play_music(std::string(track));
        }
        if (tree.paused() != held) {
            held = tree.paused();
            rt.audio().pause_music(held);
        }
    });
}

}  // namespace bonewild
