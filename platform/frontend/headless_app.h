// The headless run: frames of exactly 1/60 s with no window, then the screenshot if asked.
#pragma once

#include <functional>
#include <string>

#include "platform/render/canvas.h"
#include "platform/render/canvas_viewport.h"

namespace platform {

class Runtime;

// Draws the running tree as the window would show it at its default size (the same drawing
// code on a software surface) and writes it as a PNG. Works in windowed runs too.
bool save_screenshot(Runtime& ctx, const std::string& path, Vec2 size = kDefaultWindowSize);

class HeadlessApp {
  public:
    static constexpr long kDefaultFrames = 60;

    explicit HeadlessApp(Runtime& ctx) : ctx_(ctx) {}
    // Without --frames, run until `done` says so (a script that has run its last line)
    // instead of for 60 frames. Checked after every frame.
    void stop_when(std::function<bool()> done) { done_ = std::move(done); }
    // Ends the run at once, with exit code 1, after the first frame where `failed` says so
    // (a soak check that found a fault), with or without --frames.
    void fail_when(std::function<bool()> failed) { failed_ = std::move(failed); }
    // Runs --frames frames (else until done, else 60), then writes --screenshot. Returns the
    // exit code. A quit signal (see QuitSignals) ends the run after its frame, with no
    // screenshot.
    int run();

  private:
    Runtime& ctx_;
    std::function<bool()> done_;
    std::function<bool()> failed_;
};

}  // namespace platform
