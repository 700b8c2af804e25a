// Input events as the game sees them: a touch press at logical screen coordinates, a press of
// one of the few buttons a keyboard or game controller stands in for (an action), or a change
// of the direction the player holds (arrow keys, a stick).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/vec2.h"

namespace platform {

// What a key or controller button means, whatever the device: move the focus (Up, Down, Left,
// Right; Next and Previous go through the buttons in order), press the focused button
// (Confirm), go back (Back), or pause (Pause: a screen that has no pause of its own takes it
// as Back).
enum class Action { Up, Down, Left, Right, Next, Previous, Confirm, Back, Pause };

struct InputEvent {
    enum class Kind { TouchPress, ActionPress, Move };

    InputEvent() = default;
    // A touch press: `{InputEvent::Kind::TouchPress, point}`.
    InputEvent(Kind k, Vec2 at) : kind(k), screen(at) {}
    static InputEvent press(Action a) {
        InputEvent e;
        e.kind = Kind::ActionPress;
        e.action = a;
        return e;
    }
    static InputEvent moving(Vec2 held) {
        InputEvent e;
        e.kind = Kind::Move;
        e.move = held;
        return e;
    }

    Kind kind = Kind::TouchPress;
    Vec2 screen;                      // TouchPress: logical screen coordinates
    Action action = Action::Confirm;  // ActionPress
    // Move: the direction now held, each axis from -1 to 1 in whole thousandths (zero when
    // nothing is held). Not a unit vector: a diagonal of two keys is (1, 1).
    Vec2 move;
};

// Held directions are kept to whole thousandths (n / kMoveSteps), so that a script can write
// them down and read them back exactly.
inline constexpr double kMoveSteps = 1000;

// The actions by the names scripts use ("confirm", "back", ...), in the order of the enum.
inline constexpr std::array<std::string_view, 9> kActionNames = {
    "up", "down", "left", "right", "next", "previous", "confirm", "back", "pause"};

inline std::string_view action_name(Action a) {
    return kActionNames[static_cast<std::size_t>(a)];
}

inline std::optional<Action> action_named(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

// The direction of a focus move, on the screen (y grows downwards); zero for the others.
inline Vec2 action_direction(Action a) {
    switch (a) {
        case Action::Up:
            return {0, -1};
        case Action::Down:
            return {0, 1};
        case Action::Left:
            return {-1, 0};
        case Action::Right:
            return {1, 0};
        default:
            return {};
    }
}

}  // namespace platform
