#include "scenes/Option.h"

#include "globals/config.h"
#include "globals/game_context.h"

namespace bonewild {

Option::Option() : platform::Control("Option") {
    set_takes_touches(false);
}

void Option::bind(platform::UiBinder& ui) {
    using platform::Button;
    using platform::Control;
    using platform::Label;
    using platform::Popup;
    using platform::Vec2;
    auto on = [this](Control* c, void (Option::*handler)()) {
        if (c) c->gui_input.connect(this, [this, handler](Vec2) { (this->*handler)(); });
    };
    on(ui.get<Button>("SettingsBtn"), &Option::_on_SettingsBtn_gui_input);
    on(ui.get<Button>("Review"), &Option::_open_review);
    on(ui.get<Button>("Others"), &Option::_open_others);
    if (auto* reset = ui.get<Button>("Reset"))
        reset->gui_input.connect(this, [this](Vec2) { _open_confirm("reset"); });
    auto* back = ui.get<Button>("BackBtn");
    on(back, &Option::_on_BackBtn_gui_input);
    set_back_control(back);  // Back with no popup open leaves as the button does

    review_popup_ = ui.get<Popup>("ReviewPopup");
    on(ui.get<Control>("ReviewBg"), &Option::_close_review);
    on(ui.get<Button>("ReviewPopup/Btn_Ok"), &Option::_on_Review_Btn_Ok_gui_input);
    auto* review_cancel = ui.get<Button>("ReviewPopup/Btn_Cancel");
    on(review_cancel, &Option::_close_review);

    others_popup_ = ui.get<Popup>("OthersPopup");
    auto* others_bg = ui.get<Control>("OthersBg");
    on(others_bg, &Option::_close_others);
    on(ui.get<Button>("OthersPopup/GoToBtn"), &Option::_on_GoToBtn_gui_input);

    confirm_bg_ = ui.get<Control>("ConfirmBg");
    confirm_popup_ = ui.get<Popup>("ConfirmPopup");
    confirm_desc_ = ui.get<Label>("ConfirmPopup/Desc");
    confirm_ok_text_ = ui.get<Label>("ConfirmPopup/Btn_Ok/Text");
    confirm_cancel_text_ = ui.get<Label>("ConfirmPopup/Btn_Cancel/Text");
    on(confirm_bg_, &Option::_close_confirm);
    on(ui.get<Button>("ConfirmPopup/Btn_Ok"), &Option::_on_Confirm_Btn_Ok_gui_input);
    auto* confirm_cancel = ui.get<Button>("ConfirmPopup/Btn_Cancel");
    on(confirm_cancel, &Option::_close_confirm);
    // Back closes each popup the way its Cancel does (the other game's panel: its dim area).
    if (review_popup_) review_popup_->set_back_control(review_cancel);
    if (others_popup_) others_popup_->set_back_control(others_bg);
    if (confirm_popup_) confirm_popup_->set_back_control(confirm_cancel);

    result_bg_ = ui.get<Control>("ResultBg");
    result_text_ = ui.get<Label>("ResultBg/Result/Text");
    result_timer_ = ui.get<platform::Timer>("ResultBg/ResultTimer");
    if (result_timer_) result_timer_->timeout.connect(this, [this] { _on_ResultTimer_timeout(); });
}

void Option::_open_review() {
    review_popup_->popup();
}

void Option::_close_review() {
    review_popup_->hide();  // its background goes with it
}

// The prompt stays open and nothing is saved: the flag reaches the file at the next save
// moment.
void Option::_on_Review_Btn_Ok_gui_input() {
    auto& g = game(*this);
    if (g.platform().os_name == "Android") g.opener().open(config::kStoreUrlSelf);
    g.data().userData.isReviewed = true;
}

void Option::_open_others() {
    others_popup_->popup();
}

void Option::_close_others() {
    others_popup_->hide();  // its background goes with it
}

// On every platform; the panel stays open.
void Option::_on_GoToBtn_gui_input() {
    game(*this).opener().open(config::kStoreUrlOtherGame);
}

void Option::_open_confirm(const std::string& type) {
    if (type == "reset") {
        confirm_desc_->set_text("OPTION_CONFIRM_RESET");
        confirm_ok_text_->set_text("OPTION_CONFIRM_RESET_OK");
        confirm_cancel_text_->set_text("OPTION_CONFIRM_CANCEL");
    }
    confirm_type = type;
    confirm_popup_->popup();
}

void Option::_close_confirm() {
    confirm_popup_->hide();  // its background goes with it
}

// The confirmation stays open under the toast, so a second OK resets (and saves) again and
// restarts the toast. A failed write says so instead of claiming a new game was saved.
void Option::_on_Confirm_Btn_Ok_gui_input() {
    if (confirm_type != "reset") return;
    const bool saved = game(*this).data().reset();
    _open_result(saved ? "OPTION_RESULT_RESET" : "OPTION_RESULT_RESET_FAILED");
}

void Option::_open_result(const std::string& text) {
    result_text_->set_text(text);
    result_bg_->set_visible(true);
    result_timer_->set_one_shot(true);
    result_timer_->start(kResultSeconds);
}

// The toast and the confirmation go away together (the popup follows its background).
void Option::_on_ResultTimer_timeout() {
    result_bg_->set_visible(false);
    confirm_bg_->set_visible(false);
}

void Option::_on_SettingsBtn_gui_input() {
    tree()->change_screen("Settings");
}

void Option::_on_BackBtn_gui_input() {
    tree()->change_screen("Start");
}

}  // namespace bonewild
