#include "platform/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/simulated_ads.h"
#include "platform/frontend/frame.h"
#include "platform/runtime/runtime.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_opener.h"

// clang-format off
EM_JS(void, bw_flush_storage, (), { Module.bwFlush(); });
EM_JS(void, bw_finished, (int frames), { Module.bwFinished(frames); });
// What the page's tests read: the screen showing and the touches the game was handed.
EM_JS(void, bw_screen, (const char* name), { Module.bwScreen = UTF8ToString(name); });
EM_JS(void, bw_touched, (int count), { Module.bwTouches = count; });
EM_JS(void, bw_frames, (double count), { Module.bwFrames = count; });
EM_JS(void, bw_paused, (int paused), { Module.bwPaused = !!paused; });
// clang-format on

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL on_touch(int, const EmscriptenTouchEvent* e, void* app) {
    // The first finger is the touch, as a tap on a phone; more fingers add nothing.
    const EmscriptenTouchPoint* first = nullptr;
    for (int i = 0; i < e->numTouches && !first; ++i)
        if (e->touches[i].isChanged) first = &e->touches[i];
    if (first && e->numTouches == 1)
        static_cast<WebApp*>(app)->touch_at(
            {static_cast<double>(first->targetX), static_cast<double>(first->targetY)},
            WebApp::Pointer::Finger);
    // The page keeps the browser from scrolling and from making mouse presses of it (where
    // the event lets it).
    return EM_FALSE;
}

EM_BOOL on_mouse(int, const EmscriptenMouseEvent* e, void* app) {
    if (e->button != 0) return EM_FALSE;
    static_cast<WebApp*>(app)->touch_at(
        {static_cast<double>(e->targetX), static_cast<double>(e->targetY)}, WebApp::Pointer::Mouse);
    return EM_TRUE;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* app) {
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;  // the browser's own keys
    static_cast<WebApp*>(app)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat,
                                   e->shiftKey);
    // The game's keys do not scroll the page or move the browser's focus.
    const std::string_view code = e->code;
    return code == "Tab" || code == "Space" || code.rfind("Arrow", 0) == 0 || code == "Backspace";
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* app) {
    static_cast<WebApp*>(app)->set_hidden(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* app) {
    static_cast<WebApp*>(app)->lost_keyboard();
    return EM_FALSE;
}

void on_frame(void* app) {
    static_cast<WebApp*>(app)->tick(emscripten_get_now());
}

}  // namespace

WebApp::WebApp(Runtime& ctx) : ctx_(ctx) {}

WebApp::~WebApp() = default;

void WebApp::open() {
    canvas_ = std::make_unique<WebCanvas>(ctx_.log());
    auto audio = std::make_unique<WebAudio>(ctx_.log());
    audio_ = audio.get();
    ctx_.set_audio(std::move(audio));
    ctx_.set_opener(std::make_unique<WebOpener>(ctx_.log()));
    // The save file and the settings reach IndexedDB right after each write.
    ctx_.storage().on_changed([](std::string_view) { bw_flush_storage(); });
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, on_touch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, on_mouse);
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, EM_TRUE, on_key);
    emscripten_set_keyup_callback(window, this, EM_TRUE, on_key);
    emscripten_set_blur_callback(window, this, EM_TRUE, on_blur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, on_visibility);
    EmscriptenVisibilityChangeEvent v;
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = v.hidden != 0;
}

bool WebApp::covered() const {
    const auto* ads = dynamic_cast<const SimulatedAds*>(ctx_.ads());
    return ads && ads->showing();
}

void WebApp::touch_at(Vec2 css_point, Pointer from) {
    // Each tap counts once: a mouse press the browser makes of a touch comes just after it.
    const double now = emscripten_get_now();
    if (from == Pointer::Finger) last_finger_ms_ = now;
    if (from == Pointer::Mouse && last_finger_ms_ >= 0 && now - last_finger_ms_ < kTouchMouseMs)
        return;
    // A showing advert covers the game: it takes no touches.
    if (hidden_ || finished_ || covered()) return;
    if (auto ev = web_touch(css_point, WebCanvas::css_size())) {
        ++touches_;
        bw_touched(static_cast<int>(touches_));
        ctx_.tree().push_input(*ev);
    }
}

void WebApp::push(const std::vector<InputEvent>& events) {
    for (const InputEvent& ev : events)
        // What is held still counts; presses on a covered game do not.
        if (ev.kind == InputEvent::Kind::Move || (!hidden_ && !covered()))
            ctx_.tree().push_input(ev);
}

void WebApp::key(const char* code, bool down, bool repeat, bool shift) {
    if (finished_) return;
    std::vector<InputEvent> events;
    keys_.key(code, down, repeat, shift, events);
    push(events);
}

void WebApp::lost_keyboard() {
    // Keys let go while another window has the keyboard never reach us.
    std::vector<InputEvent> events;
    keys_.release_all(events);
    push(events);
}

void WebApp::set_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (audio_) audio_->set_paused(hidden);
    if (hidden) lost_keyboard();
    last_ms_ = -1;  // the time away is no game time
    ctx_.log().info(hidden ? "The page is hidden: the game stands still"
                           : "The page is shown again");
}

void WebApp::draw() {
    canvas_->begin_frame();
    draw_frame(ctx_, *canvas_);
}

void WebApp::tick(double now_ms) {
    if (finished_) return;
    if (hidden_) {
        last_ms_ = -1;
        return;
    }
    const double dt =
        last_ms_ < 0 ? 0 : std::clamp((now_ms - last_ms_) / 1000, 0.0, kMaxFrameSeconds);
    last_ms_ = now_ms;
    const double t0 = emscripten_get_now();
    if (fixed_step_) {
        for (int i = 0; i < kFixedFramesPerPaint && !finished_; ++i) {
            ctx_.tree().frame(Tree::kPhysicsStep);
            ++frames_;
            finished_ = done_ && done_();
        }
    } else if (dt > 0) {
        ctx_.tree().frame(dt);
        ++frames_;
        finished_ = done_ && done_();
    }
    const double t1 = emscripten_get_now();
    draw();
    // Timed once the first seconds' start-up (the first layouts, the compiler's warm-up) is
    // over.
    if (frames_ > kSettleFrames) {
        tick_ms_ += t1 - t0;
        draw_ms_ += emscripten_get_now() - t1;
        timed_frames_ += fixed_step_ ? kFixedFramesPerPaint : 1;
        ++paints_;
    }
    bw_frames(static_cast<double>(frames_));
    if (std::string name = ctx_.tree().current_screen_name(); name != screen_) {
        bw_screen(name.c_str());
        screen_ = std::move(name);
    }
    if (const bool paused = ctx_.tree().paused(); paused != paused_) {
        paused_ = paused;
        bw_paused(paused);
    }
    if (finished_) {
        // What a frame costs here, for the performance notes.
        char costs[128];
        std::snprintf(costs, sizeof costs, ": %.3f ms a tick, %.3f ms a picture",
                      timed_frames_ ? tick_ms_ / static_cast<double>(timed_frames_) : 0.0,
                      paints_ ? draw_ms_ / static_cast<double>(paints_) : 0.0);
        ctx_.log().info("Ran " + std::to_string(frames_) + " frames in the page" + costs);
        emscripten_cancel_main_loop();
        bw_finished(static_cast<int>(frames_));
    }
}

void WebApp::run() {
    emscripten_set_main_loop_arg(on_frame, this, 0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace platform
