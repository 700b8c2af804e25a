// The top bar: the hero's level, hit points, experience and bones, as the progress record
// holds them. It is placed in every world's HUD and on the home screen; its add-bones button
// belongs to the bar, but the screen that holds the bar answers its touch.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class TopHUD : public platform::Control {
  public:
    static constexpr const char* kLayout = "huds/TopHUD";
    static constexpr std::int64_t kXpPerLevel = 100;

    explicit TopHUD(std::string name = "TopHUD");

    // The experience that raises level `lv`: 100 × lv, held at the 64-bit ends.
    static std::int64_t xp_to_level_up(std::int64_t lv);

    // Finds the bar's elements; the holder merges what is missing under its own path.
    void bind(platform::UiBinder& ui);

    // Each redraws one element from the record.
    // "Lv. %d" with `lv`.
    void _set_lv();
    // The hit-point bar's value is `hp`; its range is the layout's.
    void _set_hp_bar();
    // The experience bar's range is 100 × `lv`, set before its value `xp`, so that a value
    // above the old range is not cut.
    void _set_xp_bar();
    // The bone counter shows `bone_point`.
    void _set_bone_point();
    // A bone gain, wherever the bar shows: added (saturating), saved at the end of the frame
    // (the bones of one frame, a king's scatter, are written once) and shown.
    void gain_bones(std::int64_t bones);

    // The button beside the bone counter; the holder connects its touch.
    platform::Button* add_bone_btn() const { return add_bone_btn_; }
    // What the bar shows, for scripted checks.
    const platform::Label& lv_label() const { return *lv_; }
    const platform::ProgressBar& hp_bar() const { return *hp_bar_; }
    const platform::ProgressBar& xp_bar() const { return *xp_bar_; }
    const platform::Label& point_label() const { return *point_; }

  protected:
    // Shows the record as it is when the bar starts.
    void ready() override;

  private:
    // Our own layout's elements: they live as long as the bar does.
    platform::Label* lv_ = nullptr;
    platform::ProgressBar* hp_bar_ = nullptr;
    platform::ProgressBar* xp_bar_ = nullptr;
    platform::Label* point_ = nullptr;
    platform::Button* add_bone_btn_ = nullptr;
};

}  // namespace bonewild
