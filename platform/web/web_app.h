// The run in a browser tab: the page's canvas, sound and store opener installed in the
// context, touches (the first finger), the mouse and the keyboard, and the frame loop on the
// browser's animation frames with the real time step (or frames of exactly 1/60 s for a
// scripted run, several to an animation frame, so that it plays as a headless run does).
// While the tab is hidden no game time passes, as a phone app in the background stands still.
// Every file the game writes is copied to the browser's lasting storage at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/web/web_input.h"

namespace platform {

class Runtime;
class WebCanvas;
class WebAudio;

class WebApp {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;
    // Frames of a fixed-step run played in one animation frame.
    static constexpr int kFixedFramesPerPaint = 4;
    // The frames of start-up that the timing leaves out.
    static constexpr long kSettleFrames = 120;

    explicit WebApp(Runtime& ctx);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Installs the canvas, sound, opener, input and the storage's flushing.
    void open();
    void set_fixed_step(bool on) { fixed_step_ = on; }
    // Ends the loop when `done` says so (a script that has run its last line).
    void stop_when(std::function<bool()> done) { done_ = std::move(done); }
    WebCanvas& canvas() { return *canvas_; }
    // Runs the loop on the browser's animation frames; never returns (the page keeps the
    // program, and so this object, alive).
    [[noreturn]] void run();

    // A mouse press this soon after a finger is the browser's copy of that touch.
    static constexpr double kTouchMouseMs = 1000;
    enum class Pointer { Finger, Mouse };

    // For the page's callbacks.
    void touch_at(Vec2 css_point, Pointer from);
    void key(const char* code, bool down, bool repeat, bool shift);
    void set_hidden(bool hidden);
    void lost_keyboard();
    void tick(double now_ms);
    // Touches handed to the game, for the page's tests.
    long touches() const { return touches_; }

  private:
    bool covered() const;
    void push(const std::vector<InputEvent>& events);
    void draw();

    Runtime& ctx_;
    std::unique_ptr<WebCanvas> canvas_;
    WebAudio* audio_ = nullptr;  // owned by the context
    WebKeys keys_;
    std::function<bool()> done_;
    bool fixed_step_ = false;
    bool hidden_ = false;
    bool finished_ = false;
    double last_ms_ = -1;
    double last_finger_ms_ = -1;
    long touches_ = 0;
    long frames_ = 0;
    long paints_ = 0, timed_frames_ = 0;
    double tick_ms_ = 0, draw_ms_ = 0;  // time spent in the game's frames and in drawing
    std::string screen_;                // what the page was last told
    bool paused_ = false;
};

}  // namespace platform
