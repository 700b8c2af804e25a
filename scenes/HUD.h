// The world's interface layer, drawn in screen space above the world. It is where the hero's
// progress changes for a gain (bones) and the only place that pauses and resumes the world:
// the gate popup pauses it. It shows the kill counter and the king-is-coming warning.
#pragma once

#include <cstdint>
#include <string>

#include "globals/bone_recipient.h"
#include "platform/render/screen_layer.h"
#include "platform/ui/bind.h"

namespace bonewild {

class World;

class HUD : public platform::ScreenLayer, public BoneRecipient {
  public:
    static constexpr const char* kLayout = "HUD";
    static constexpr double kKingIsComingSeconds = 3.0;

    explicit HUD(std::string name = "HUD") : ScreenLayer(std::move(name)) {}

    // Finds the HUD's elements in its own layout and connects their handlers.
    void bind(platform::UiBinder& ui);

    // Adds the bones, saves the record (at the end of the frame) and refreshes the bone
    // counter.
    void _get_bone(std::int64_t bones) override;
    void _close_add_bone_popup() override {}
    // Adds experience.
    void _get_xp(std::int64_t xp);
    // Refreshes the hero's hit points on the top bar.
    void _set_hp_bar() {}
    // "%d / %d": the world's kills against its kill target; hidden in the home world and
    // grandpa's house.
    void _set_kill_counter();
    // The gate popup with these two translation keys; the world stands still while it shows.
    void _open_gate_popup(const std::string& title, const std::string& desc);
    void _close_gate_popup();
    void _open_king_is_coming();
    void _close_king_is_coming();

    void _on_GatePopup_Btn_Ok_pressed();
    void _on_GatePopup_hidden();

  protected:
    void ready() override;

  private:
    World* world() const;

    // Our own layout's elements: they live as long as the HUD does.
    platform::Control* kill_counter_ = nullptr;
    platform::Label* kill_count_ = nullptr;
    platform::Control* king_is_coming_ = nullptr;
    platform::Timer* king_is_coming_timer_ = nullptr;
    platform::Popup* gate_popup_ = nullptr;
    platform::Label* gate_title_ = nullptr;
    platform::Label* gate_desc_ = nullptr;
};

}  // namespace bonewild
