// The skull-power corner of the world HUD: the button, its light, the countdown `ChargeNum`
// and the one-second charge timer. A worn skull charges for 30 ticks; once the charge is at 0
// or below, a tap fires the skull's power (a volley of missiles from the hero, or friends
// around it, globals/skull_powers.h) and the charge starts again. The charge keeps falling
// below 0 while no tap comes; the button stays charged. It stands still with the world.
#pragma once

#include <cstdint>
#include <string>

#include "globals/skull_powers.h"
#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class HUD;

class BottomRightHUD : public platform::Control {
  public:
    static constexpr double kTickSeconds = 1.0;
    // The button's look: half transparent while charging, opaque once charged.
    static constexpr platform::Tint kChargingLook{1, 1, 1, 0.5};
    static constexpr platform::Tint kChargedLook{1, 1, 1, 1};

    explicit BottomRightHUD(std::string name = "BottomRightHUD");

    // Finds SkullPowerBtn, SkullPowerLight, ChargeNum and SkullPowerTimer and connects the
    // button and the timer.
    void bind(platform::UiBinder& ui);

    // Seconds until the power can fire; 0 or below: it can.
    std::int64_t cnt_skull_power_charge = kSkullPowerCharge;

    // A worn skull: the button with a fresh charge of 30, the timer started anew. None: the
    // button and the count hidden (the timer runs on, unseen). The light goes out either way.
    // It needs nothing of the HUD's own start-up (the panel's start-up calls it first).
    void _show_or_hide_skull_power();
    // The charged look (only while a skull is worn) or the charging look.
    void _usable_or_unusable_skull_power(bool isUsable);
    // Fires the worn skull's power and starts a new charge; nothing while the hero is dead.
    void _use_skull_power();
    void _set_skull_power_charge_num(std::int64_t num);

    // A tap fires only when charged; it makes no sound.
    void _on_SkullPowerBtn_gui_input();
    // One second of running world: the charge falls by one; at exactly 0 the charged look.
    void _on_SkullPowerTimer_timeout();

    // What the corner shows, for scripted checks.
    bool button_shown() const;
    bool light_shown() const;

  private:
    HUD* hud() const;
    bool skull_worn() const;

    // Our own layout's elements: they live as long as the corner does.
    platform::Button* button_ = nullptr;
    platform::Picture* light_ = nullptr;
    platform::Label* charge_num_ = nullptr;
    platform::Timer* timer_ = nullptr;
};

}  // namespace bonewild
