// The home screen, inside the hero's house: the top bar, the item and equipment panel (always
// open here), and the main menu (Start, Adventure, Shop, Save, Exit). Over them it opens the
// confirmation, the result toast, the add-bones offer, the review prompt and the shop. No world
// runs here and nothing is paused. Every visit restores the hero's hit points (in memory).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "globals/bone_recipient.h"
#include "platform/core/random.h"
#include "platform/core/timer.h"
#include "platform/ui/bind.h"
#include "platform/ui/control.h"
#include "scenes/Shop.h"

namespace bonewild {

class ItemAndEquip;
class TopHUD;

class Home : public platform::Control, public BoneRecipient {
  public:
    static constexpr const char* kLayout = "Home";
    static constexpr double kResultSeconds = 2.0;
    // The review draw: a whole number from 0 to this, 0 opens the prompt (1 start in 8).
    static constexpr std::int64_t kReviewDraw = 7;
    // The skull that makes the review prompt possible (the jungle king's).
    static constexpr const char* kReviewSkull = "Skull_Kong";

    Home();
    // Finds the screen's elements (the top bar's and the shop's too) and connects them.
    void bind(platform::UiBinder& ui);

    // What the confirmation's OK will do: "exit", "save", "start" or "adventure"; none while
    // nothing is pending (after Cancel and after a completed save).
    std::optional<std::string> confirm_type;

    // Opens the confirmation of one of the four actions; an unknown one is logged.
    void _open_confirm(const std::string& type);
    // Shows the toast with this key for 2 seconds (a second toast restarts them).
    void _open_result(const std::string& text);
    void _close_result();
    // The add-bones offer with the level's tier text.
    void _open_add_bone_popup();
    void _close_add_bone_popup() override;
    // Adds the bones (held at the 64-bit end), saves the record at the end of the frame and
    // refreshes the bone counter.
    void _get_bone(std::int64_t bones) override;
    void _open_review();
    void _close_review();
    // The shop and its buy popup (scenes/Shop.h holds their state).
    void _open_shop();
    void _open_buy_item(const std::string& type);
    void _close_buy_item();

    // Where the item and equipment panel plugs in (it sits in the container `ItemAndEquip`):
    // every moment at which the panel must redraw its item grid from the record comes here
    // (the screen's start, each purchase) ...
    void _refresh_item_and_equip();
    // ... and a touch on a weapon kind the hero owns no piece of opens the shop through this
    // (the panel plays the click).
    void _on_ItemAndEquip_empty_item_slot();

    void _on_Confirm_Btn_Ok_gui_input();
    void _on_Confirm_Btn_Cancel_gui_input();
    void _on_AddBonePopup_Btn_Ok_gui_input();
    void _on_Review_Btn_Ok_gui_input();

    TopHUD& top() { return *top_; }
    // The item and equipment panel on the left (null when the layout has none).
    ItemAndEquip* panel() { return panel_; }
    Shop& shop() { return shop_; }
    // The toast's key while it shows; none while it is hidden.
    std::optional<std::string> toast() const;

  protected:
    // After the top bar (and the panel): full hit points, the bars redrawn, the review draw.
    void ready() override;

  private:
    void click();

    Shop shop_{*this};
    platform::Rng rng_;
    // Our own layout's elements: they live exactly as long as this screen.
    TopHUD* top_ = nullptr;
    ItemAndEquip* panel_ = nullptr;
    platform::Popup* confirm_popup_ = nullptr;
    platform::Label* confirm_title_ = nullptr;
    platform::Label* confirm_desc_ = nullptr;
    platform::Control* result_ = nullptr;
    platform::Label* result_text_ = nullptr;
    platform::Timer* result_timer_ = nullptr;
    platform::Popup* add_bone_popup_ = nullptr;
    platform::Label* add_bone_desc_sub_ = nullptr;
    platform::Popup* review_popup_ = nullptr;
};

}  // namespace bonewild
