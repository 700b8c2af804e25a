/*
 * Connects the buttons of a settings screen to the game's shared Settings and shows the current
 * values in labels. bind looks up the controls and wires the handlers, and ready then hides the
 * hints note and fills the labels. The screen keeps no copy of the settings: a press changes
 * Settings, and refresh reads the values back from there. Leaving goes through a callback when one
 * is set, otherwise to a fixed screen.
 */
#include "scenes/Settings.h"

#include <algorithm>

#include "globals/game_context.h"

namespace bonewild {
namespace {

const char* on_off(bool on) {
    return on ? "SETTINGS_ON" : "SETTINGS_OFF";
}

}  // namespace

SettingsScreen::SettingsScreen(std::string name) : platform::Control(std::move(name)) {
    set_takes_touches(false);
}

void SettingsScreen::bind(platform::UiBinder& ui) {
    using platform::Button;
    using platform::Label;
    // Wires one button, skipping a path the layout lacks. The connected handler holds its own copy
    // of the action and not ui, which is only used during bind. refresh comes last so that the
    // labels show what Settings holds after the change.
    auto on = [this, &ui](const char* path, auto handler) {
        if (auto* b = ui.get<Button>(path))
            b->gui_input.connect(this, [this, handler](platform::Vec2) {
                click();
                handler(game(*this).settings());
                refresh();
            });
    };
    on("MusicDown", [](Settings& s) { s.set_music(s.values().music - kVolumeStep); });
    on("MusicUp", [](Settings& s) { s.set_music(s.values().music + kVolumeStep); });
    on("EffectsDown", [](Settings& s) { s.set_effects(s.values().effects - kVolumeStep); });
    on("EffectsUp", [](Settings& s) { s.set_effects(s.values().effects + kVolumeStep); });
    on("Mute", [](Settings& s) { s.set_mute(!s.values().mute); });
    on("FullScreen", [](Settings& s) { s.set_full_screen(!s.values().full_screen); });
    on("WalkAround", [](Settings& s) { s.set_walk_around(!s.values().walk_around); });
    on("Language", [this](Settings&) { next_language(); });
    // refresh does not touch the note, so once shown it stays until ready hides it again.
    on("ShowHints", [this](Settings& s) {
        s.clear_hints_seen();
        hints_done_->set_visible(true);
    });
    music_value_ = ui.get<Label>("MusicValue");
    effects_value_ = ui.get<Label>("EffectsValue");
    mute_value_ = ui.get<Label>("Mute/Value");
    full_screen_value_ = ui.get<Label>("FullScreen/Value");
    language_value_ = ui.get<Label>("Language/Value");
    walk_around_value_ = ui.get<Label>("WalkAround/Value");
    hints_done_ = ui.get<Label>("HintsDone");
    if ((back_ = ui.get<Button>("BackBtn")))
        back_->gui_input.connect(this, [this](platform::Vec2) { _on_BackBtn_gui_input(); });
    set_back_control(back_);  // Back with no popup open leaves as the button does
}

void SettingsScreen::ready() {
    if (hints_done_) hints_done_->set_visible(false);
    refresh();
}

void SettingsScreen::refresh() {
    // Leaves the labels alone while the screen is outside the tree or has no music label.
    if (!in_tree() || !music_value_) return;
    const SettingsValues& v = game(*this).settings().values();
    music_value_->set_number(v.music);
    effects_value_->set_number(v.effects);
    mute_value_->set_text(on_off(v.mute));
    full_screen_value_->set_text(on_off(v.full_screen));
    walk_around_value_->set_text(on_off(v.walk_around));
    // Each language's name is a text of its own column: the key shows the language in force.
    language_value_->set_text("SETTINGS_LANGUAGE_NAME");
}

void SettingsScreen::click() {
    game(*this).global().sound_click_1->play();
}

// The languages in turn, from the one the texts show now (a --lang of the command line, say).
void SettingsScreen::next_language() {
    auto& g = game(*this);
    const auto& langs = Settings::kLanguages;
    const auto at = std::find(langs.begin(), langs.end(), g.translation().language());
    // The last language wraps to the first, and a language not in the list also leads to the
    // first. The end test must come before at + 1, which may not be formed from end.
    const auto next = at == langs.end() || at + 1 == langs.end() ? langs.begin() : at + 1;
    g.settings().set_language(std::string(*next));
    g.translation().set_language(std::string(*next));  // even when the settings held it already
}

void SettingsScreen::_on_BackBtn_gui_input() {
    click();
    if (on_back_)
        on_back_();
    else
        tree()->change_screen("Option");
}

}  // namespace bonewild
