// The world's interface layer, drawn in screen space above the world. It is where the hero's
// progress changes for a gain (experience, levels, bones) and the only place that pauses and
// resumes the world: the add-bones offer, the gate popup, the item and equipment overlay and the
// pause menu (with the settings over it) pause it while they show, and so does an advert. It holds
// the top bar, the kill counter, the banners (world name, level-up, king is coming, skull won) and
// the skull-power corner, and the first-game hints (scenes/huds/HintGuide.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "globals/bone_recipient.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/render/screen_layer.h"
#include "platform/ui/bind.h"
#include "scenes/huds/HintGuide.h"

namespace bonewild {

class AnimatedControl;
class BottomRightHUD;
class FeedbackLayer;
class Hero;
class ItemAndEquip;
class SettingsScreen;
class TopHUD;
class World;

class HUD : public platform::ScreenLayer, public BoneRecipient {
  public:
    static constexpr const char* kLayout = "HUD";
    static constexpr std::int64_t kTopLevel = 99;
    // A level-up sets the hit points to this (the full max_hp of every game).
    static constexpr std::int64_t kLevelUpHitPoints = 100;
    static constexpr double kWorldNameSeconds = 2.0;
    static constexpr double kLevelUpSeconds = 2.0;
    static constexpr double kKingIsComingSeconds = 3.0;
    static constexpr double kGetSkullSeconds = 3.0;

    explicit HUD(std::string name = "HUD");

    // Finds the HUD's elements in its own layout (the top bar's too) and connects their
    // handlers.
    void bind(platform::UiBinder& ui);

    // The kill counter's text in the world named `screen` with `cnt_kill` kills: none when it
    // is hidden there (the home world, grandpa's house), "%d / %d" against the world's kill
    // target, or "" for a world with none (the counter shows, its count left as it was).
    static std::optional<std::string> kill_counter_text(std::string_view screen,
                                                        std::int64_t cnt_kill);
    // The world-name banner's key for the world named exactly `screen`; "" for none.
    static std::string_view world_name_key(std::string_view screen);
    // The skull-won banner's picture for the skull named exactly `type`; "" for none.
    static std::string skull_picture(std::string_view type);
    // The add-bones offer's sub-description at level `lv` (the tier's bones in its key).
    static std::string add_bone_desc_sub(std::int64_t lv);

    // Experience gained: a level-up once it reaches 100 × lv, then the bar redrawn.
    void _get_xp(std::int64_t xp);
    // Below level 99: the level raised, experience emptied, hit points full, saved, the bar
    // redrawn, the banner shown and the hero's values derived again. At 99 nothing at all.
    void _lv_up(std::int64_t levels);
    // Adds the bones, saves the record (at the end of the frame) and refreshes the bone
    // counter.
    void _get_bone(std::int64_t bones) override;
    // Refreshes the hero's hit points on the top bar.
    void _set_hp_bar();

    // The add-bones offer: the level's tier text; the world stands still while it shows.
    void _open_add_bone_popup();
    void _close_add_bone_popup() override;
    // The item and equipment overlay: its panel rebuilds its weapon grid and shows the worn
    // piece again (one may have broken), then it shows; it pauses too.
    void _open_item_and_equip();
    void _close_item_and_equip();
    // "%d / %d": the world's kills against its kill target; hidden in the home world and
    // grandpa's house.
    void _set_kill_counter();
    // The gate popup with these two translation keys; the world stands still while it shows.
    void _open_gate_popup(const std::string& title, const std::string& desc);
    void _close_gate_popup();
    // The way home: the house's gate popup in the home world, the back-home popup elsewhere.
    void _open_way_home();
    // The pause menu (the pause button, P or a controller's Start): resume, the settings over
    // the world, or the way home. The world stands still while it or the settings show; Back
    // closes the settings to the menu, and the menu as its Resume does.
    void _open_pause();
    void _close_pause();
    void _open_settings();
    void _close_settings();

    // The banners: each shows for its time from its last opening.
    void _open_world_name();
    void _close_world_name();
    void _open_level_up();
    void _open_king_is_coming();
    void _close_king_is_coming();
    void _open_get_skull(const std::string& type);
    void _close_get_skull();
    // The skull-power corner's refresh (BottomRightHUD): the equipment panel calls it before
    // the HUD has started, and it needs nothing of the HUD's start-up.
    void _show_or_hide_skull_power();

    void _on_AddBoneBtn_gui_input();
    void _on_AddBonePopup_Btn_Ok_pressed();
    void _on_AddBonePopup_hidden();
    void _on_GatePopup_Btn_Ok_pressed();
    void _on_GatePopup_hidden();
    void _on_EquipBtn_gui_input();
    void _on_ItemAndEquipBg_gui_input();

    TopHUD& top() { return *top_; }
    // The panel in the overlay: a king that gives a new skull asks it to redraw its skulls
    // (`_set_skulls`).
    ItemAndEquip& item_and_equip() { return *panel_; }
    BottomRightHUD& skull_power() { return *skull_power_; }
    // The first-game hints over the world.
    HintGuide& hints() { return hints_; }
    const HintGuide& hints() const { return hints_; }
    // What floats over the world's fights, the walk's marker and the edge arrow (null only
    // once something has taken it away).
    FeedbackLayer* feedback() const;
    // The world that holds the HUD, and the hero in its container (null outside a world).
    World* world() const;
    Hero* hero() const;
    // The HUD's own generator, seeded at its start: it places the skull power's friends.
    platform::Rng& rng() { return rng_; }

  protected:
    void ready() override;

  private:
    void click();
    // The panel wrote the worn skull or weapon into the record: the hero wears it.
    void _on_ItemAndEquip_skull_changed();
    void _on_ItemAndEquip_item_changed();
    // An advert shows over the game: the world stands still until it closes.
    void _on_advert_opened();
    void _on_advert_closed();
    // Whether a popup or the overlay holds the world still.
    bool holds_pause() const;

    // Our own layout's elements: they live as long as the HUD does.
    TopHUD* top_ = nullptr;
    platform::Handle<FeedbackLayer> feedback_;
    ItemAndEquip* panel_ = nullptr;
    BottomRightHUD* skull_power_ = nullptr;
    platform::Popup* add_bone_popup_ = nullptr;
    platform::Label* add_bone_desc_sub_ = nullptr;
    platform::Popup* item_and_equip_ = nullptr;
    platform::Control* kill_counter_ = nullptr;
    platform::Label* kill_count_ = nullptr;
    platform::Popup* gate_popup_ = nullptr;
    platform::Label* gate_title_ = nullptr;
    platform::Label* gate_desc_ = nullptr;
    platform::Popup* pause_popup_ = nullptr;
    platform::Popup* settings_overlay_ = nullptr;
    SettingsScreen* settings_ = nullptr;
    platform::Control* level_up_ = nullptr;
    platform::Label* level_up_num_ = nullptr;
    platform::Timer* level_up_timer_ = nullptr;
    platform::Control* world_name_ = nullptr;
    platform::Label* world_name_text_ = nullptr;
    platform::Timer* world_name_timer_ = nullptr;
    AnimatedControl* king_is_coming_ = nullptr;
    platform::Timer* king_is_coming_timer_ = nullptr;
    platform::Control* get_skull_ = nullptr;
    platform::Picture* get_skull_image_ = nullptr;
    platform::Timer* get_skull_timer_ = nullptr;
    bool advert_showing_ = false;
    platform::Rng rng_;
    HintGuide hints_{*this};
};

}  // namespace bonewild
