// The settings page: music and effects volume, mute, full screen, language, walking around
// obstacles, showing the hints again, and the list of keys and controller buttons. Every
// change goes to the game's settings (globals/settings.h), which apply and keep it at once.
//
// The same page is a screen of its own ("Settings", reached from the options screen; Back
// returns there) and the world's overlay from the pause menu, nested in the HUD's layout
// (kind "settings"), whose Back returns to the pause menu (`set_on_back`).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class SettingsScreen : public platform::Control {
  public:
    static constexpr const char* kLayout = "Settings";
    static constexpr const char* kKind = "settings";
    // One press of - or + changes a volume by this much.
    static constexpr int kVolumeStep = 10;

    explicit SettingsScreen(std::string name = "Settings");
    void bind(platform::UiBinder& ui);

    // What Back does; as a screen of its own, the options screen comes back.
    void set_on_back(std::function<void()> back) { on_back_ = std::move(back); }
    platform::Button* back_button() const { return back_; }

    // Shows the settings as they are now.
    void refresh();

    void _on_BackBtn_gui_input();

  protected:
    void ready() override;

  private:
    void click();
    void next_language();

    platform::Label* music_value_ = nullptr;
    platform::Label* effects_value_ = nullptr;
    platform::Label* mute_value_ = nullptr;
    platform::Label* full_screen_value_ = nullptr;
    platform::Label* language_value_ = nullptr;
    platform::Label* walk_around_value_ = nullptr;
    platform::Label* hints_done_ = nullptr;
    platform::Button* back_ = nullptr;
    std::function<void()> on_back_;
};

}  // namespace bonewild
