#include "scenes/huds/BottomRightHUD.h"

#include "globals/game_context.h"
#include "globals/saturating.h"
#include "platform/core/timer.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/hero.h"
#include "scenes/worlds/World.h"

namespace bonewild {

BottomRightHUD::BottomRightHUD(std::string name) : Control(std::move(name)) {
    // Only the button takes touches; the rest of the corner lets them through to the world.
    set_takes_touches(false);
}

void BottomRightHUD::bind(platform::UiBinder& ui) {
    auto* button = ui.get<platform::Button>("SkullPowerBtn");
    auto* light = ui.get<platform::Picture>("SkullPowerLight");
    auto* charge_num = ui.get<platform::Label>("ChargeNum");
    auto* timer = ui.get<platform::Timer>("SkullPowerTimer");
    if (!ui.ok()) return;
    button_ = button;
    light_ = light;
    charge_num_ = charge_num;
    timer_ = timer;
    // The charge stands still with the world (under a popup or the equipment panel), whatever
    // the layout says.
    timer_->set_pause_mode(platform::PauseMode::Stop);
    timer_->set_one_shot(false);
    button_->gui_input.connect(this, [this](platform::Vec2) { _on_SkullPowerBtn_gui_input(); });
    timer_->timeout.connect(this, [this] { _on_SkullPowerTimer_timeout(); });
}

HUD* BottomRightHUD::hud() const {
    return dynamic_cast<HUD*>(parent());
}

bool BottomRightHUD::skull_worn() const {
    return !game(*this).data().userData.equip_skull.empty();
}

bool BottomRightHUD::button_shown() const {
    return button_ && button_->visible_in_tree();
}

bool BottomRightHUD::light_shown() const {
    return light_ && light_->visible_in_tree();
}

// A corner that was never bound (its holder's layout did not fit) does nothing.
void BottomRightHUD::_show_or_hide_skull_power() {
    if (!button_) return;
    cnt_skull_power_charge = kSkullPowerCharge;
    if (!skull_worn()) {
        button_->set_visible(false);
        charge_num_->set_visible(false);
    } else {
        button_->set_visible(true);
        _set_skull_power_charge_num(cnt_skull_power_charge);
        charge_num_->set_visible(true);
        timer_->start(kTickSeconds);
        _usable_or_unusable_skull_power(false);
    }
    light_->set_visible(false);
}

void BottomRightHUD::_usable_or_unusable_skull_power(bool isUsable) {
    if (!button_) return;
    if (isUsable) {
        if (!skull_worn()) return;
        button_->set_modulate(kChargedLook);
        light_->set_visible(true);
    } else {
        button_->set_modulate(kChargingLook);
        light_->set_visible(false);
    }
}

void BottomRightHUD::_set_skull_power_charge_num(std::int64_t num) {
    if (charge_num_) charge_num_->set_number(num);
}

void BottomRightHUD::_on_SkullPowerBtn_gui_input() {
    if (cnt_skull_power_charge <= 0) _use_skull_power();
}

void BottomRightHUD::_on_SkullPowerTimer_timeout() {
    cnt_skull_power_charge = saturating_add(cnt_skull_power_charge, -1);
    _set_skull_power_charge_num(cnt_skull_power_charge);
    if (cnt_skull_power_charge != 0) return;
    _usable_or_unusable_skull_power(true);
    charge_num_->set_visible(false);
}

// A dead hero fires nothing and keeps its charge: the strike would stand its body up, and a
// heart would heal it. A worn name that matches no skull still strikes and starts a new charge,
// firing nothing, so the charge never runs down for ever under a lit button.
void BottomRightHUD::_use_skull_power() {
    HUD* h = hud();
    World* world = h ? h->world() : nullptr;
    platform::Node* hero_node = world ? world->things().find("Player") : nullptr;
    auto* hero = dynamic_cast<Hero*>(hero_node);
    auto* fighter = dynamic_cast<Fighter*>(hero_node);
    const SkullPower* power = skull_power_of(game(*this).data().userData.equip_skull);
    if (!button_ || !hero || !fighter || fighter->isDeath) return;

    cnt_skull_power_charge = kSkullPowerCharge;
    _set_skull_power_charge_num(cnt_skull_power_charge);
    charge_num_->set_visible(true);
    timer_->start(kTickSeconds);
    _usable_or_unusable_skull_power(false);
    hero->_play_attack();
    if (!power) return;

    GameContext& g = game(*this);
    const platform::Vec2 at = hero_node->position();
    for (int i = 0; i < power->count; ++i) {
        if (power->kind == PowerKind::Missiles) {
            g.utils().shoot_missile(*hero_node, power->what, *hero_node);
            continue;
        }
        // x first, then y, each from the HUD's generator.
        const double x = h->rng().randf_range(at.x - power->spread, at.x + power->spread);
        const double y = h->rng().randf_range(at.y - power->spread, at.y + power->spread);
        world->things().spawn(power->what, x, y);
    }
}

}  // namespace bonewild
