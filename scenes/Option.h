// The options screen: the way to the settings, the review prompt, the other game's panel, the
// new-game reset behind a confirmation, and the way back to the title screen. It plays no sound at
// all.
#pragma once

#include <optional>
#include <string>

#include "platform/core/timer.h"
#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class Option : public platform::Control {
  public:
    static constexpr const char* kLayout = "Option";
    static constexpr double kResultSeconds = 2.0;
    Option();
    void bind(platform::UiBinder& ui);

    // The action of the open confirmation; set by the first opening and never cleared.
    std::optional<std::string> confirm_type;

    void _open_review();
    void _close_review();
    void _open_others();
    void _close_others();
    void _open_confirm(const std::string& type);
    void _close_confirm();
    void _open_result(const std::string& text);

    void _on_Review_Btn_Ok_gui_input();
    void _on_GoToBtn_gui_input();
    void _on_Confirm_Btn_Ok_gui_input();
    void _on_ResultTimer_timeout();
    void _on_SettingsBtn_gui_input();
    void _on_BackBtn_gui_input();

  private:
    // Elements of our own layout: they live exactly as long as this screen.
    platform::Popup* review_popup_ = nullptr;
    platform::Popup* others_popup_ = nullptr;
    platform::Control* confirm_bg_ = nullptr;
    platform::Popup* confirm_popup_ = nullptr;
    platform::Label* confirm_desc_ = nullptr;
    platform::Label* confirm_ok_text_ = nullptr;
    platform::Label* confirm_cancel_text_ = nullptr;
    platform::Control* result_bg_ = nullptr;
    platform::Label* result_text_ = nullptr;
    platform::Timer* result_timer_ = nullptr;
};

}  // namespace bonewild
