/*
 * Draws the hero's level, hit points, experience and bones from the progress record onto the bar's
 * bound elements. Each redraw reads the record afresh and keeps no copy, so code that changes the
 * record elsewhere must call the matching redraw. bind() has to run before ready(), or the first
 * drawing is skipped for want of elements.
 */
#include "scenes/huds/TopHUD.h"

#include "globals/game_context.h"
#include "globals/saturating.h"

namespace bonewild {

TopHUD::TopHUD(std::string name) : Control(std::move(name)) {
    // The bar lets touches through to the world, except on its button.
    set_takes_touches(false);
}

std::int64_t TopHUD::xp_to_level_up(std::int64_t lv) {
    // Level 3 needs 100 × 3 = 300.
    return saturating_mul(kXpPerLevel, lv);
}

void TopHUD::bind(platform::UiBinder& ui) {
    lv_ = ui.get<platform::Label>("Lv");
    hp_bar_ = ui.get<platform::ProgressBar>("HpBar");
    xp_bar_ = ui.get<platform::ProgressBar>("XpBar");
    point_ = ui.get<platform::Label>("Point");
    add_bone_btn_ = ui.get<platform::Button>("AddBoneBtn");
}

void TopHUD::ready() {
    _set_lv();
    _set_hp_bar();
    _set_xp_bar();
    _set_bone_point();
}

// A bar that was never bound (its holder's layout did not fit) shows nothing.
void TopHUD::_set_lv() {
    if (!lv_) return;
    lv_->set_plain_text("Lv. " + std::to_string(game(*this).data().userData.lv));
}

void TopHUD::_set_hp_bar() {
    if (!hp_bar_) return;
    hp_bar_->set_value(static_cast<double>(game(*this).data().userData.hp));
}

void TopHUD::_set_xp_bar() {
    if (!xp_bar_) return;
    const UserData& d = game(*this).data().userData;
    xp_bar_->set_max_value(static_cast<double>(xp_to_level_up(d.lv)));
    xp_bar_->set_value(static_cast<double>(d.xp));
}

void TopHUD::_set_bone_point() {
    if (!point_) return;
    point_->set_number(game(*this).data().userData.bone_point);
}

void TopHUD::gain_bones(std::int64_t bones) {
    GlobalData& data = game(*this).data();
    // The record changes and the save is asked for before the drawing, so the gain counts even
    // where the counter was never bound.
    data.userData.bone_point = saturating_add(data.userData.bone_point, bones);
    data.request_save();
    _set_bone_point();
}

}  // namespace bonewild
