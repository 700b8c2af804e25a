#include "platform/frontend/sdl_app.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/assets.h"
#include "platform/core/simulated_ads.h"
#include "platform/frontend/frame.h"
#include "platform/frontend/quit_signals.h"
#include "platform/frontend/sdl_audio.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/frontend/sdl_input.h"
#include "platform/frontend/xdg_opener.h"
#include "platform/runtime/runtime.h"

namespace platform {

SdlApp::SdlApp(Runtime& ctx) : ctx_(ctx) {}

SdlApp::~SdlApp() {
    // Sound goes while SDL still runs; the context keeps a silent stand-in for its last words.
    if (audio_) ctx_.set_audio(std::make_unique<RecordingAudio>());
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
}

bool SdlApp::open() {
    // Each tap counts once: SDL makes no mouse events from touches and no touches from the
    // mouse (and the input code drops any that come all the same).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The program hears SIGINT and SIGTERM itself (QuitSignals), and SIGHUP too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ctx_.log().error(std::string("Cannot open a window: ") + SDL_GetError() +
                         " (no display? --headless runs without one)");
        return false;
    }
    sdl_ = true;
    // Controllers are a comfort: without them the keyboard and the mouse still play. Their
    // buttons are named by the controller database built into Debian's SDL2 (more mappings
    // come from SDL_GAMECONTROLLERCONFIG or SDL_GAMECONTROLLERCONFIG_FILE, read by SDL).
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        ctx_.log().info(std::string("No game controllers: ") + SDL_GetError());
    else
        ctx_.log().info("Game controllers: " + std::to_string(SDL_GameControllerNumMappings()) +
                        " known kinds");
    window_ = SDL_CreateWindow("Bonewild", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(kDefaultWindowSize.x),
                               static_cast<int>(kDefaultWindowSize.y),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        ctx_.log().error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    // The icon of the desktop's menu entry, for the window's title bar and the task bar.
    const auto icon = (asset_dir() / "icons/hicolor/64x64/apps/bonewild.png").string();
    std::string problem;
    if (SDL_Surface* s = load_picture(icon, problem)) {
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    } else {
        ctx_.log().error("Window icon " + icon + " cannot be loaded: " + problem);
    }
    if (full_screen_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_SetWindowMinimumSize(window_, static_cast<int>(kLogicalSize.x / 2),
                             static_cast<int>(kLogicalSize.y / 2));
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        ctx_.log().info(std::string("No hardware renderer (") + SDL_GetError() +
                        "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        ctx_.log().error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    canvas_ = std::make_unique<SdlCanvas>(renderer_, ctx_.log());

    auto audio = std::make_unique<SdlAudio>(ctx_.log(), asset_dir());
    audio_ = audio.get();
    ctx_.set_audio(std::move(audio));
    ctx_.set_opener(std::make_unique<XdgOpener>(ctx_.log()));
    return true;
}

void SdlApp::set_full_screen(bool on) {
    full_screen_ = on;
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full != on && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        ctx_.log().info(std::string("Cannot change to full screen: ") + SDL_GetError());
}

void SdlApp::set_active(bool shown, bool focused) {
    const bool was = active();
    shown_ = shown;
    focused_ = focused;
    if (audio_ && was != active()) audio_->set_paused(!active());
}

void SdlApp::open_controller(int device) {
    if (!SDL_IsGameController(device)) return;
    SDL_GameController* c = SDL_GameControllerOpen(device);
    if (!c) {
        ctx_.log().info(std::string("Cannot use a game controller: ") + SDL_GetError());
        return;
    }
    controllers_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    ctx_.log().info(std::string("Game controller connected: ") + (name ? name : "(no name)"));
}

void SdlApp::close_controller(int instance) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(instance);
    if (!c || std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) return;
    std::erase(controllers_, c);
    SDL_GameControllerClose(c);
    ctx_.log().info("Game controller disconnected");
    // Whatever it held is let go.
    std::vector<InputEvent> events;
    controls_.release_all(events);
    push_controls(events);
}

void SdlApp::push_controls(const std::vector<InputEvent>& events) {
    const auto* ads = dynamic_cast<SimulatedAds*>(ctx_.ads());
    const bool covered = ads && ads->showing();
    for (const InputEvent& ev : events)
        // What is held still counts; presses on a covered game do not.
        if (ev.kind == InputEvent::Kind::Move || (active() && !covered)) ctx_.tree().push_input(ev);
}

void SdlApp::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                const bool full =
                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                set_full_screen(!full);
                if (full_screen_toggled_) full_screen_toggled_(full_screen_);
                break;
            }
            [[fallthrough]];
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: {
            std::vector<InputEvent> events;
            controls_.handle(e, events);
            push_controls(events);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            open_controller(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close_controller(e.cdevice.which);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    set_active(false, focused_);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    set_active(true, focused_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    set_active(shown_, false);
                    // Keys let go while another window has the keyboard never reach us.
                    std::vector<InputEvent> events;
                    controls_.release_all(events);
                    push_controls(events);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    set_active(shown_, true);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            set_active(false, focused_);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            set_active(true, focused_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: {
            if (!active()) break;
            // A showing advert covers the game: it takes no touches.
            if (auto* ads = dynamic_cast<SimulatedAds*>(ctx_.ads()); ads && ads->showing()) break;
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            PointerPress p;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                p.source = PointerPress::Source::Mouse;
                p.synthesized = e.button.which == SDL_TOUCH_MOUSEID;
                p.left_button = e.button.button == SDL_BUTTON_LEFT;
                p.point = {static_cast<double>(e.button.x), static_cast<double>(e.button.y)};
            } else {
                p.source = PointerPress::Source::Finger;
                p.synthesized = e.tfinger.touchId == SDL_MOUSE_TOUCHID;
                p.point = {e.tfinger.x, e.tfinger.y};
            }
            if (auto ev = touch_press(p, {static_cast<double>(w), static_cast<double>(h)}))
                ctx_.tree().push_input(*ev);
            break;
        }
        default:
            break;
    }
}

void SdlApp::draw() {
    canvas_->begin_frame();
    draw_frame(ctx_, *canvas_);
}

int SdlApp::run() {
    if (!window_) return 1;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::optional<long> limit = ctx_.options().frames;
    long frames = 0;
    int code = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;  // fixed steps: real time not yet played
    if (limit && *limit <= 0) {
        // No frames at all: show the first screen as it starts.
        draw();
        if (ctx_.options().screenshot && !canvas_->save_png(*ctx_.options().screenshot)) code = 1;
        quit_ = true;
    }
    // A quit signal is heard within a frame (or a tenth of a second while standing still).
    while (!quit_ && !QuitSignals::received()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (quit_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / freq;
        last = now;
        if (!active()) {
            // Standing still: no game time passes until the window is back. A window that is
            // seen but not focused still shows the game as it stands.
            if (redraw_ && shown_) {
                draw();
                SDL_RenderPresent(renderer_);
            }
            redraw_ = false;
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
        if (fixed_step_) {
            // A frame of 1/60 s whenever that much real time has passed (within a tenth of a
            // millisecond), whatever the screen's refresh rate.
            owed = std::min(owed + dt, kMaxFrameSeconds);
            if (owed + 1e-4 < Tree::kPhysicsStep) {
                SDL_Delay(1);
                continue;
            }
            owed = std::max(0.0, owed - Tree::kPhysicsStep);
            dt = Tree::kPhysicsStep;
        }
        ctx_.tree().frame(dt);
        ++frames;
        draw();
        const bool last = (limit && frames >= *limit) || (done_ && done_());
        if (last) quit_ = true;
        if (last && ctx_.options().screenshot)
            if (!canvas_->save_png(*ctx_.options().screenshot)) code = 1;
        SDL_RenderPresent(renderer_);
        if (!vsync_) {
            // No vertical sync to pace us: about 60 frames a second.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    ctx_.log().info("Ran " + std::to_string(frames) + " frames in the window");
    return code;
}

}  // namespace platform
