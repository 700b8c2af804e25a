#include "scenes/Home.h"

#include "scenes/ItemAndEquip.h"

#include <algorithm>
#include <string_view>

#include "globals/config.h"
#include "globals/game_context.h"
#include "scenes/HUD.h"
#include "scenes/huds/TopHUD.h"

namespace bonewild {
namespace {

// The four confirmations: their texts and what OK does, a screen to switch to or, with none,
// the save.
struct ConfirmKind {
    std::string_view type;
    std::string_view title;
    std::string_view desc;
    std::string_view screen;
};
constexpr ConfirmKind kConfirms[] = {
    {"exit", "HOME_CONFIRM_EXIT_TITLE", "HOME_CONFIRM_EXIT_DESC", "World_Home"},
    {"save", "HOME_CONFIRM_SAVE_TITLE", "HOME_CONFIRM_SAVE_DESC", ""},
    {"start", "HOME_CONFIRM_START_TITLE", "HOME_CONFIRM_START_DESC", "Start"},
    {"adventure", "HOME_CONFIRM_ADVENTURE_TITLE", "HOME_CONFIRM_ADVENTURE_DESC", "Adventure"},
};

const ConfirmKind* confirm_kind(std::string_view type) {
    const auto* it = std::find_if(std::begin(kConfirms), std::end(kConfirms),
                                  [type](const ConfirmKind& k) { return k.type == type; });
    return it == std::end(kConfirms) ? nullptr : it;
}

// The menu entries that ask first, and the confirmation each opens.
struct MenuEntry {
    const char* element;
    const char* confirm;
};
constexpr MenuEntry kMenu[] = {
    {"Start", "start"}, {"Adventure", "adventure"}, {"Save", "save"}, {"Exit", "exit"}};

constexpr const char* kSaved = "HOME_RESULT_SAVE_TEXT";
constexpr const char* kSaveFailed = "HOME_RESULT_SAVE_FAILED";

}  // namespace

Home::Home() : platform::Control("Home") {
    set_takes_touches(false);
}

void Home::bind(platform::UiBinder& ui) {
    using platform::Button;
    using platform::Vec2;
    if ((top_ = ui.get<TopHUD>("TopHUD"))) {
        platform::UiBinder inner(*top_);
        top_->bind(inner);
        ui.merge(inner, "TopHUD/");
    }
    auto* add_bone_btn = ui.get<Button>("TopHUD/AddBoneBtn");
    if ((panel_ = ui.get<ItemAndEquip>("ItemAndEquip"))) {
        platform::UiBinder inner(*panel_);
        panel_->bind(inner);
        ui.merge(inner, "ItemAndEquip/");
        // At home a weapon kind with no pieces leads to the shop.
        panel_->set_open_shop([this] { _on_ItemAndEquip_empty_item_slot(); });
    }
    Button* menu[std::size(kMenu)];
    for (std::size_t i = 0; i < std::size(kMenu); ++i) menu[i] = ui.get<Button>(kMenu[i].element);
    auto* shop_btn = ui.get<Button>("Shop");

    confirm_popup_ = ui.get<platform::Popup>("ConfirmPopup");
    confirm_title_ = ui.get<platform::Label>("ConfirmPopup/Title");
    confirm_desc_ = ui.get<platform::Label>("ConfirmPopup/Desc");
    auto* confirm_ok = ui.get<Button>("ConfirmPopup/Btn_Ok");
    auto* confirm_cancel = ui.get<Button>("ConfirmPopup/Btn_Cancel");
    result_ = ui.get<platform::Control>("Result");
    result_text_ = ui.get<platform::Label>("Result/Text");
    result_timer_ = ui.get<platform::Timer>("Result/ResultTimer");
    add_bone_popup_ = ui.get<platform::Popup>("AddBonePopup");
    add_bone_desc_sub_ = ui.get<platform::Label>("AddBonePopup/Desc_Sub");
    auto* add_bone_ok = ui.get<Button>("AddBonePopup/Btn_Ok");
    auto* add_bone_cancel = ui.get<Button>("AddBonePopup/Btn_Cancel");
    review_popup_ = ui.get<platform::Popup>("ReviewPopup");
    auto* review_bg = ui.get<platform::Control>("ReviewBg");
    auto* review_ok = ui.get<Button>("ReviewPopup/Btn_Ok");
    auto* review_cancel = ui.get<Button>("ReviewPopup/Btn_Cancel");
    shop_.bind(ui);
    if (!ui.ok()) return;

    for (std::size_t i = 0; i < std::size(kMenu); ++i) {
        const char* type = kMenu[i].confirm;
        menu[i]->gui_input.connect(this, [this, type](Vec2) {
            click();
            _open_confirm(type);
        });
    }
    shop_btn->gui_input.connect(this, [this](Vec2) {
        click();
        _open_shop();
    });
    confirm_ok->gui_input.connect(this, [this](Vec2) { _on_Confirm_Btn_Ok_gui_input(); });
    confirm_cancel->gui_input.connect(this, [this](Vec2) { _on_Confirm_Btn_Cancel_gui_input(); });
    result_timer_->timeout.connect(this, [this] { _close_result(); });
    // The bar's button plays no click here.
    add_bone_btn->gui_input.connect(this, [this](Vec2) { _open_add_bone_popup(); });
    add_bone_ok->gui_input.connect(this, [this](Vec2) { _on_AddBonePopup_Btn_Ok_gui_input(); });
    add_bone_cancel->gui_input.connect(this, [this](Vec2) {
        click();
        _close_add_bone_popup();
    });
    review_bg->gui_input.connect(this, [this](Vec2) { _close_review(); });
    review_ok->gui_input.connect(this, [this](Vec2) { _on_Review_Btn_Ok_gui_input(); });
    review_cancel->gui_input.connect(this, [this](Vec2) { _close_review(); });
    // Back closes each popup the way its Cancel does.
    confirm_popup_->set_back_control(confirm_cancel);
    add_bone_popup_->set_back_control(add_bone_cancel);
    review_popup_->set_back_control(review_cancel);
}

// The top bar has drawn the record as it was; the panel has drawn itself.
void Home::ready() {
    GameContext& g = game(*this);
    rng_ = g.random().make_generator();
    UserData& d = g.data().userData;
    d.hp = d.max_hp;  // every visit heals; written at the next save moment
    top_->_set_hp_bar();
    top_->_set_xp_bar();
    _refresh_item_and_equip();
    const bool has_skull =
        std::find(d.skulls.begin(), d.skulls.end(), kReviewSkull) != d.skulls.end();
    if (has_skull && !d.isReviewed && rng_.randi_range(0, kReviewDraw) == 0) _open_review();
}

void Home::click() {
    game(*this).global().sound_click_1->play();
}

void Home::_open_confirm(const std::string& type) {
    const ConfirmKind* kind = confirm_kind(type);
    if (!kind) {
        context().log().error("No confirmation '" + type + "' on the home screen");
        return;
    }
    confirm_type = type;
    confirm_title_->set_text(std::string(kind->title));
    confirm_desc_->set_text(std::string(kind->desc));
    confirm_popup_->popup();
}

// OK clicks even with nothing pending. The switches do not save: the record goes to the next
// screen as it is. A save leaves the confirmation open, its type cleared, so a second OK only
// clicks; a failed write says so.
void Home::_on_Confirm_Btn_Ok_gui_input() {
    click();
    if (!confirm_type) return;
    const ConfirmKind* kind = confirm_kind(*confirm_type);
    if (!kind) return;
    if (!kind->screen.empty()) {
        tree()->change_screen(std::string(kind->screen));
        return;
    }
    const bool saved = game(*this).data().save();
    confirm_type.reset();
    _open_result(saved ? kSaved : kSaveFailed);
}

void Home::_on_Confirm_Btn_Cancel_gui_input() {
    click();
    confirm_type.reset();
    confirm_popup_->hide();  // its background goes with it
}

void Home::_open_result(const std::string& text) {
    result_text_->set_text(text);
    result_->set_visible(true);
    result_timer_->set_one_shot(true);
    result_timer_->start(kResultSeconds);
}

void Home::_close_result() {
    result_text_->set_text("");
    result_->set_visible(false);
}

std::optional<std::string> Home::toast() const {
    if (!result_ || !result_->visible_in_tree()) return std::nullopt;
    return result_text_->key();
}

// Unlike the world's offer, opening it pauses nothing.
void Home::_open_add_bone_popup() {
    add_bone_desc_sub_->set_text(HUD::add_bone_desc_sub(game(*this).data().userData.lv));
    add_bone_popup_->popup();
}

void Home::_close_add_bone_popup() {
    add_bone_popup_->hide();
}

// On Android the advert pays (Global calls _get_bone when it is watched and closes the offer
// when it ends); elsewhere every touch pays at once and the offer stays open.
void Home::_on_AddBonePopup_Btn_Ok_gui_input() {
    GameContext& g = game(*this);
    if (g.platform().os_name == "Android") {
        g.global().reward_type = "bone";
        g.global().show_ads();
        return;
    }
    _get_bone(Global::bone_tier(g.data().userData.lv));
}

// A bone gain is a save moment (see TopHUD::gain_bones).
void Home::_get_bone(std::int64_t bones) {
    top_->gain_bones(bones);
}

void Home::_open_review() {
    review_popup_->popup();
}

void Home::_close_review() {
    review_popup_->hide();  // its background goes with it
}

// The prompt stays open; off Android it does nothing at all.
void Home::_on_Review_Btn_Ok_gui_input() {
    GameContext& g = game(*this);
    if (g.platform().os_name != "Android") return;
    g.opener().open(config::kStoreUrlSelf);
    g.data().userData.isReviewed = true;
    g.data().save();
}

void Home::_open_shop() {
    shop_.open();
}

void Home::_open_buy_item(const std::string& type) {
    shop_.open_buy_item(type);
}

void Home::_close_buy_item() {
    shop_.close_buy_item();
}

// The item and equipment panel is not on this screen yet; its container keeps its place.
void Home::_refresh_item_and_equip() {
    if (panel_) panel_->_set_items();
}

void Home::_on_ItemAndEquip_empty_item_slot() {
    _open_shop();
}

}  // namespace bonewild
