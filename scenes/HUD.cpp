#include "scenes/HUD.h"

#include "globals/game_context.h"
#include "platform/core/timer.h"
#include "scenes/worlds/World.h"

namespace bonewild {

void HUD::bind(platform::UiBinder& ui) {
    kill_counter_ = ui.get<platform::Control>("KillCounter");
    kill_count_ = ui.get<platform::Label>("KillCounter/Cnt");
    king_is_coming_ = ui.get<platform::Control>("KingIsComing");
    king_is_coming_timer_ = ui.get<platform::Timer>("KingIsComing/KingIsComingTimer");
    gate_popup_ = ui.get<platform::Popup>("GatePopup");
    gate_title_ = ui.get<platform::Label>("GatePopup/Title");
    gate_desc_ = ui.get<platform::Label>("GatePopup/Desc");
    auto* ok = ui.get<platform::Button>("GatePopup/Btn_Ok");
    auto* cancel = ui.get<platform::Button>("GatePopup/Btn_Cancel");
    if (!ui.ok()) return;
    ok->gui_input.connect(this, [this](platform::Vec2) { _on_GatePopup_Btn_Ok_pressed(); });
    cancel->gui_input.connect(this, [this](platform::Vec2) {
        game(*this).global().sound_click_1->play();
        _close_gate_popup();
    });
    gate_popup_->hidden.connect(this, [this] { _on_GatePopup_hidden(); });
    king_is_coming_timer_->timeout.connect(this, [this] { _close_king_is_coming(); });
}

void HUD::ready() {
    // Every world begins running, whatever paused the one before.
    tree()->set_paused(false);
    _set_kill_counter();
}

World* HUD::world() const {
    return dynamic_cast<World*>(parent());
}

// A bone gain is a save moment; the bones of one frame (a king's scatter) are written once.
void HUD::_get_bone(std::int64_t bones) {
    GlobalData& data = game(*this).data();
    data.userData.bone_point = saturating_add(data.userData.bone_point, bones);
    data.request_save();
}

void HUD::_get_xp(std::int64_t xp) {
    UserData& d = game(*this).data().userData;
    d.xp = saturating_add(d.xp, xp);
}

// The home world and grandpa's house have no kill target: no counter there.
void HUD::_set_kill_counter() {
    World* w = world();
    const auto target = w ? w->kill_target() : std::nullopt;
    kill_counter_->set_visible(target.has_value());
    if (target)
        kill_count_->set_plain_text(std::to_string(w->cnt_kill) + " / " + std::to_string(*target));
}

void HUD::_open_gate_popup(const std::string& title, const std::string& desc) {
    gate_title_->set_text(title);
    gate_desc_->set_text(desc);
    gate_popup_->popup();
    tree()->set_paused(true);
}

void HUD::_close_gate_popup() {
    gate_popup_->hide();
}

void HUD::_on_GatePopup_Btn_Ok_pressed() {
    game(*this).global().sound_click_1->play();
    tree()->change_screen("Home");
}

void HUD::_on_GatePopup_hidden() {
    tree()->set_paused(false);
}

void HUD::_open_king_is_coming() {
    king_is_coming_->set_visible(true);
    king_is_coming_timer_->start(kKingIsComingSeconds);
    game(*this).global().sound_warning->play();
}

void HUD::_close_king_is_coming() {
    king_is_coming_->set_visible(false);
}

}  // namespace bonewild
