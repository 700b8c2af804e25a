#include "platform/frontend/sdl_controls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace platform {
namespace {

// One key, by its place on the keyboard (so W A S D stay where they are on any layout).
struct KeyRow {
    SDL_Scancode key;
    Action action;
    std::optional<Action> with_shift = std::nullopt;
};

constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_UP, Action::Up},          {SDL_SCANCODE_DOWN, Action::Down},
    {SDL_SCANCODE_LEFT, Action::Left},      {SDL_SCANCODE_RIGHT, Action::Right},
    {SDL_SCANCODE_W, Action::Up},           {SDL_SCANCODE_S, Action::Down},
    {SDL_SCANCODE_A, Action::Left},         {SDL_SCANCODE_D, Action::Right},
    {SDL_SCANCODE_RETURN, Action::Confirm}, {SDL_SCANCODE_KP_ENTER, Action::Confirm},
    {SDL_SCANCODE_SPACE, Action::Confirm},  {SDL_SCANCODE_ESCAPE, Action::Back},
    {SDL_SCANCODE_BACKSPACE, Action::Back}, {SDL_SCANCODE_TAB, Action::Next, Action::Previous},
    {SDL_SCANCODE_P, Action::Pause},
};

// One button of a game controller, as SDL's controller database names it.
struct ButtonRow {
    SDL_GameControllerButton button;
    Action action;
};

constexpr ButtonRow kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Action::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::Right},
    {SDL_CONTROLLER_BUTTON_A, Action::Confirm},
    {SDL_CONTROLLER_BUTTON_B, Action::Back},
    {SDL_CONTROLLER_BUTTON_BACK, Action::Back},
    {SDL_CONTROLLER_BUTTON_START, Action::Pause},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Action::Previous},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Action::Next},
};

// The stick counts past this much of its way ...
constexpr double kStickDeadZone = 0.25;
// ... and moves the focus once when pushed past this along one axis.
constexpr double kStickPush = 0.5;
constexpr int kStickDirections = 16;

// The first four actions are the directions, in the order of SdlControls::Dir.
bool is_direction(Action a) {
    return static_cast<int>(a) <= static_cast<int>(Action::Right);
}

// Focus moves repeat while their key is held; a press or a step back does not.
bool repeats(Action a) {
    return is_direction(a) || a == Action::Next || a == Action::Previous;
}

// Whole thousandths, divided last so that the number is the one "0.924" reads as; never -0.
double to_step(double v) {
    return std::round(v * kMoveSteps) / kMoveSteps + 0.0;
}

double axis_value(Sint16 raw) {
    return std::clamp(raw / 32767.0, -1.0, 1.0);
}

}  // namespace

void SdlControls::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    // A key or button going down or up: its action pressed, the direction it holds.
    auto press_or_release = [&](std::vector<int>& down, int id, Action action, bool pressed,
                                bool repeat) {
        const auto at = std::find(down.begin(), down.end(), id);
        if (pressed) {
            if (repeat || at != down.end()) {
                if (repeat && repeats(action)) out.push_back(InputEvent::press(action));
                return;
            }
            down.push_back(id);
            if (is_direction(action)) ++held_[static_cast<int>(action)];
            out.push_back(InputEvent::press(action));
        } else {
            if (at == down.end()) return;
            down.erase(at);
            if (is_direction(action)) --held_[static_cast<int>(action)];
        }
        update_move(out);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            for (const KeyRow& row : kKeys) {
                if (row.key != e.key.keysym.scancode) continue;
                const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                press_or_release(down_keys_, row.key,
                                 shift && row.with_shift ? *row.with_shift : row.action,
                                 e.type == SDL_KEYDOWN, e.key.repeat != 0);
                return;
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const ButtonRow& row : kButtons) {
                if (row.button != e.cbutton.button) continue;
                // The same button on two controllers counts twice.
                const int id = static_cast<int>(e.cbutton.which) * 256 + e.cbutton.button;
                press_or_release(down_buttons_, id, row.action, e.type == SDL_CONTROLLERBUTTONDOWN,
                                 false);
                return;
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick_x_ = axis_value(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick_y_ = axis_value(e.caxis.value);
            else
                return;
            stick_moved(out);
            return;
        default:
            return;
    }
}

void SdlControls::stick_moved(std::vector<InputEvent>& out) {
    const double ax = std::abs(stick_x_), ay = std::abs(stick_y_);
    int push = -1;
    if (std::max(ax, ay) >= kStickPush)
        push = ax >= ay ? (stick_x_ > 0 ? kRight : kLeft) : (stick_y_ > 0 ? kDown : kUp);
    if (push != -1 && push != stick_push_)
        out.push_back(InputEvent::press(static_cast<Action>(push)));
    stick_push_ = push;
    update_move(out);
}

void SdlControls::update_move(std::vector<InputEvent>& out) {
    Vec2 v{static_cast<double>((held_[kRight] > 0) - (held_[kLeft] > 0)),
           static_cast<double>((held_[kDown] > 0) - (held_[kUp] > 0))};
    if (std::hypot(stick_x_, stick_y_) >= kStickDeadZone) {
        // The stick's way, in one of 16 directions, takes over from the keys.
        const double step = 2 * std::numbers::pi / kStickDirections;
        const double angle = std::round(std::atan2(stick_y_, stick_x_) / step) * step;
        v = {to_step(std::cos(angle)), to_step(std::sin(angle))};
    }
    if (v == sent_) return;
    sent_ = v;
    out.push_back(InputEvent::moving(v));
}

void SdlControls::release_all(std::vector<InputEvent>& out) {
    std::fill(std::begin(held_), std::end(held_), 0);
    down_keys_.clear();
    down_buttons_.clear();
    stick_x_ = stick_y_ = 0;
    stick_push_ = -1;
    update_move(out);
}

}  // namespace platform
