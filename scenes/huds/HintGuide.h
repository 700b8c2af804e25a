// The first-game hints of the world HUD: a few short texts, one at a time, each shown until the
// player touches the screen or presses confirm or back, and then never again (the settings
// remember it; "show hints again" forgets them all).
//
// A hint pauses nothing and changes no rule. It holds no touch: the touch that closes it does
// what it would have done anyway (on the ground it walks the hero), and so does back (Escape
// keeps its meaning: the way home), so that a run of touches plays out the same with hints as
// without. Only the confirm that closes a hint goes no further: the key player's Enter must not
// also press whatever button the focus rests on. While a popup holds the world still, the hint
// waits beneath it, dimmed with the world, and hears nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/bind.h"

namespace platform {
struct InputEvent;
class Control;
class Label;
class Node;
class Timer;
}  // namespace platform

namespace bonewild {

class Settings;

class HintGuide {
  public:
    // Seconds between the world's start (or a closed hint) and the next hint.
    static constexpr double kGapSeconds = 0.6;

    // Where the player stands now: what a hint needs before it shows.
    struct Place {
        bool home_world = false;    // the home world, where a new game begins
        bool kill_counter = false;  // the kill counter shows (a world with a king)
        bool skull_button = false;  // the skull-power button shows (a skull is worn)
    };
    // The hints in the order they come: the first not yet seen whose place holds shows.
    struct Row {
        std::string_view key;
        bool Place::*needs;
    };
    static constexpr Row kHints[] = {
        {"HINT_WALK", &Place::home_world},
        {"HINT_HOUSE", &Place::home_world},
        {"HINT_KILLS", &Place::kill_counter},
        {"HINT_SKULL", &Place::skull_button},
    };

    // The hint due at `place` with these settings, or none.
    static std::optional<std::string_view> next(const Place& place, const Settings& settings);

    explicit HintGuide(platform::Node& owner) : owner_(owner) {}
    HintGuide(const HintGuide&) = delete;
    HintGuide& operator=(const HintGuide&) = delete;

    // Finds Hint, Hint/Text and Hint/HintTimer; `place` says where the player stands.
    void bind(platform::UiBinder& ui, std::function<Place()> place);
    // Once the owner is in the tree: listens to the input and waits for the first hint.
    void start();

    // The key of the hint on the screen, or none.
    std::optional<std::string> shown() const;

    // Confirm while a hint shows closes it and is taken (true); anything else is left to the
    // others (the world's keys ask this first).
    bool take_key(const platform::InputEvent& ev);

  private:
    void heard(const platform::InputEvent& ev);
    // Whether the hint shows and hears input now (the world running).
    bool listening() const;
    void close();
    void show_next();

    platform::Node& owner_;
    std::function<Place()> place_;
    platform::Control* panel_ = nullptr;
    platform::Label* text_ = nullptr;
    platform::Timer* timer_ = nullptr;
};

}  // namespace bonewild
