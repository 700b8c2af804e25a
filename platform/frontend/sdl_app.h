// The windowed run: an SDL2 window titled "Bonewild" (resizable, 1280 x 720 at first, F11 or
// set_full_screen for full screen), touches from the mouse and fingers, the keyboard and game
// controllers (sdl_controls.h), sound, the store opener, and the frame loop with the real time step
// (or frames of exactly 1/60 s, paced to the clock, for a recorded session). While the window is
// minimised or has lost focus no game time passes, as a phone app in the background stands
// still.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/frontend/sdl_controls.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace platform {

class Runtime;
class SdlCanvas;
class SdlAudio;

class SdlApp {
  public:
    // The longest time step a frame may take, so that a stall does not leap the game ahead.
    static constexpr double kMaxFrameSeconds = 0.1;

    explicit SdlApp(Runtime& ctx);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window and installs sound and the store opener in the context. False (and
    // logged) when there is no display.
    bool open();
    // Also ends the run when `done` says so (a script that has run its last line). Checked
    // after every frame.
    void stop_when(std::function<bool()> done) { done_ = std::move(done); }
    // Every frame exactly 1/60 s of game time, as headless frames are, at most 60 a second:
    // a recorded session then replays headless frame for frame.
    void set_fixed_step(bool on) { fixed_step_ = on; }
    // Full screen (the desktop's size) or a window. Before the window opens (and in a headless
    // run, which opens none) it is only kept, for the opening.
    void set_full_screen(bool on);
    bool full_screen() const { return full_screen_; }
    // Told the new state whenever F11 switches it.
    void on_full_screen_toggled(std::function<void(bool)> told) {
        full_screen_toggled_ = std::move(told);
    }
    // Runs until the window closes, for --frames frames or until done; then writes
    // --screenshot. A quit signal (see QuitSignals) also ends it. Returns the exit code.
    int run();

  private:
    void handle(const SDL_Event& e);
    void open_controller(int device);
    void close_controller(int instance);
    // Hands the keyboard's and controllers' events to the tree (a showing advert takes none
    // of their presses).
    void push_controls(const std::vector<InputEvent>& events);
    bool active() const { return shown_ && focused_; }
    void set_active(bool shown, bool focused);
    void draw();

    Runtime& ctx_;
    bool sdl_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SdlCanvas> canvas_;
    SdlAudio* audio_ = nullptr;  // owned by the context while the window is open
    std::function<bool()> done_;
    SdlControls controls_;
    std::vector<_SDL_GameController*> controllers_;
    bool fixed_step_ = false;
    bool full_screen_ = false;
    std::function<void(bool)> full_screen_toggled_;
    bool quit_ = false;
    bool shown_ = true;
    bool focused_ = true;
    bool redraw_ = false;
};

}  // namespace platform
