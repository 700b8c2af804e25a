/*
 * Drives the interface over a running world: bind() finds the layout's elements and connects their
 * signals, ready() puts them in their starting state, and after that gains, touches and timers
 * call the handlers. Gains change the shared user record first, then the bars, banners and hero
 * are refreshed from it. Opening a popup pauses the tree. For most popups the release hangs on the
 * popup's hidden signal, so Cancel, Back and calls from elsewhere end the same way. The hero and
 * world are looked up on each use, never stored.
 */
#include "scenes/HUD.h"

#include <utility>

#include "globals/game_context.h"
#include "globals/saturating.h"
#include "globals/skulls.h"
#include "globals/world_catalogue.h"
#include "platform/core/timer.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Settings.h"
#include "scenes/Things.h"
#include "scenes/buildings/Building.h"
#include "scenes/feedback/FeedbackLayer.h"
#include "scenes/huds/AnimatedControl.h"
#include "scenes/huds/BottomRightHUD.h"
#include "scenes/huds/TopHUD.h"
#include "scenes/kit/hero.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

// The worlds without a kill counter, by containment in the screen's name.
constexpr std::string_view kNoKillCounter[] = {"World_Home", "World_GrandpaHouse"};

constexpr const char* kBlinkClip = "Blink";

}  // namespace

// The feedback layer is our first child: drawn over the world and under our own controls.
HUD::HUD(std::string name) : ScreenLayer(std::move(name)) {
    // Held through a handle, unlike the raw pointers to layout elements: this layer is created
    // here rather than bound, and it can be removed while the HUD lives on, after which feedback()
    // gives null.
    feedback_ = platform::Handle<FeedbackLayer>(add_new<FeedbackLayer>());
}

FeedbackLayer* HUD::feedback() const {
    return feedback_.get();
}

// Works in two stages: first every element is looked up, then, if all went well, the signals are
// connected. A nested layout (top bar, panel, corner, settings) is bound with a binder of its own,
// whose result is merged back under its path prefix. The top bar's merge comes before the lookup
// of "TopHUD/AddBoneBtn", which lies inside it, so keep that order.
void HUD::bind(platform::UiBinder& ui) {
    if ((top_ = ui.get<TopHUD>("TopHUD"))) {
        platform::UiBinder inner(*top_);
        top_->bind(inner);
        ui.merge(inner, "TopHUD/");
    }
    auto* add_bone_btn = ui.get<platform::Button>("TopHUD/AddBoneBtn");
    add_bone_popup_ = ui.get<platform::Popup>("AddBonePopup");
    add_bone_desc_sub_ = ui.get<platform::Label>("AddBonePopup/Desc_Sub");
    auto* add_bone_ok = ui.get<platform::Button>("AddBonePopup/Btn_Ok");
    auto* add_bone_cancel = ui.get<platform::Button>("AddBonePopup/Btn_Cancel");
    auto* equip_btn = ui.get<platform::Button>("EquipBtn");
    item_and_equip_ = ui.get<platform::Popup>("ItemAndEquipBg");
    if ((panel_ = ui.get<ItemAndEquip>("ItemAndEquipBg/ItemAndEquip"))) {
        platform::UiBinder inner(*panel_);
        panel_->bind(inner);
        ui.merge(inner, "ItemAndEquipBg/ItemAndEquip/");
    }
    kill_counter_ = ui.get<platform::Control>("KillCounter");
    // Looked up without keeping the pointer, since the HUD never changes this label; the same goes
    // for the other lookups here whose result is dropped.
    ui.get<platform::Label>("KillCounter/HeadText");
    kill_count_ = ui.get<platform::Label>("KillCounter/Cnt");
    gate_popup_ = ui.get<platform::Popup>("GatePopup");
    gate_title_ = ui.get<platform::Label>("GatePopup/Title");
    gate_desc_ = ui.get<platform::Label>("GatePopup/Desc");
    auto* gate_ok = ui.get<platform::Button>("GatePopup/Btn_Ok");
    auto* gate_cancel = ui.get<platform::Button>("GatePopup/Btn_Cancel");
    level_up_ = ui.get<platform::Control>("LevelUp");
    ui.get<platform::Label>("LevelUp/Text_Lv");
    level_up_num_ = ui.get<platform::Label>("LevelUp/Text_Num");
    level_up_timer_ = ui.get<platform::Timer>("LevelUp/LevelUpTimer");
    world_name_ = ui.get<platform::Control>("WorldName");
    world_name_text_ = ui.get<platform::Label>("WorldName/Text");
    world_name_timer_ = ui.get<platform::Timer>("WorldName/WorldNameTimer");
    king_is_coming_ = ui.get<AnimatedControl>("KingIsComing");
    king_is_coming_timer_ = ui.get<platform::Timer>("KingIsComing/KingIsComingTimer");
    get_skull_ = ui.get<platform::Control>("GetSkull");
    get_skull_image_ = ui.get<platform::Picture>("GetSkull/Image");
    ui.get<platform::Label>("GetSkull/Text");
    get_skull_timer_ = ui.get<platform::Timer>("GetSkull/GetSkullTimer");
    if ((skull_power_ = ui.get<BottomRightHUD>("BottomRightHUD"))) {
        platform::UiBinder inner(*skull_power_);
        skull_power_->bind(inner);
        ui.merge(inner, "BottomRightHUD/");
    }
    auto* pause_btn = ui.get<platform::Button>("PauseBtn");
    pause_popup_ = ui.get<platform::Popup>("PausePopup");
    auto* pause_resume = ui.get<platform::Button>("PausePopup/Btn_Resume");
    auto* pause_settings = ui.get<platform::Button>("PausePopup/Btn_Settings");
    auto* pause_home = ui.get<platform::Button>("PausePopup/Btn_Home");
    settings_overlay_ = ui.get<platform::Popup>("SettingsOverlay");
    if ((settings_ = ui.get<SettingsScreen>("SettingsOverlay/Settings"))) {
        platform::UiBinder inner(*settings_);
        settings_->bind(inner);
        ui.merge(inner, "SettingsOverlay/Settings/");
        // Over the world the page leaves out its own background: the paused world shows dimmed.
        if (auto* bg = ui.get<platform::Picture>("SettingsOverlay/Settings/Background"))
            bg->set_visible(false);
    }
    // Connected before the ok() check, so the callback must cope with missing elements and with no
    // world, hence its null tests. It reads the current state each time it is called: in the home
    // world, kill counter visible, skull-power button shown.
    hints_.bind(ui, [this] {
        const World* w = world();
        return HintGuide::Place{w && w->name().find("World_Home") != std::string::npos,
                                kill_counter_ && kill_counter_->visible_in_tree(),
                                skull_power_ && skull_power_->button_shown()};
    });
    // Everything below dereferences the stored pointers without a test, so an incomplete layout
    // has to stop here, with none of the following handlers connected.
    if (!ui.ok()) return;

    // Wires a button to a member function with the click sound played first. Handlers connected
    // without this helper play the click themselves where they want it.
    auto pressed = [this](platform::Button* b, void (HUD::*handler)()) {
        b->gui_input.connect(this, [this, handler](platform::Vec2) {
            click();
            (this->*handler)();
        });
    };
    pressed(pause_btn, &HUD::_open_pause);
    pressed(pause_resume, &HUD::_close_pause);
    pressed(pause_settings, &HUD::_open_settings);
    pressed(pause_home, &HUD::_open_way_home);
    // Recomputes the pause instead of simply clearing it: if the settings or another popup is
    // still open when the menu hides, the world stays still.
    pause_popup_->hidden.connect(this, [this] { tree()->set_paused(holds_pause()); });
    pause_popup_->set_back_control(pause_resume);
    // The page's own back button and the Back action both end in _close_settings(), which also
    // makes the pause menu visible again. Hiding the overlay directly would skip that step.
    settings_->set_on_back([this] { _close_settings(); });
    settings_overlay_->set_back_control(settings_->back_button());

    add_bone_btn->gui_input.connect(this, [this](platform::Vec2) { _on_AddBoneBtn_gui_input(); });
    add_bone_ok->gui_input.connect(this,
                                   [this](platform::Vec2) { _on_AddBonePopup_Btn_Ok_pressed(); });
    add_bone_cancel->gui_input.connect(this, [this](platform::Vec2) {
        click();
        _close_add_bone_popup();
    });
    add_bone_popup_->hidden.connect(this, [this] { _on_AddBonePopup_hidden(); });
    // Back closes each the way a touch does: Cancel, or the overlay's dim area.
    add_bone_popup_->set_back_control(add_bone_cancel);
    gate_popup_->set_back_control(gate_cancel);
    item_and_equip_->set_back_control(item_and_equip_);
    equip_btn->gui_input.connect(this, [this](platform::Vec2) { _on_EquipBtn_gui_input(); });
    item_and_equip_->gui_input.connect(this,
                                       [this](platform::Vec2) { _on_ItemAndEquipBg_gui_input(); });
    // No shop in a world: a tap on a kind without pieces only clicks.
    panel_->skull_changed.connect(this, [this] { _on_ItemAndEquip_skull_changed(); });
    panel_->item_changed.connect(this, [this] { _on_ItemAndEquip_item_changed(); });
    gate_ok->gui_input.connect(this, [this](platform::Vec2) { _on_GatePopup_Btn_Ok_pressed(); });
    gate_cancel->gui_input.connect(this, [this](platform::Vec2) {
        click();
        _close_gate_popup();
    });
    gate_popup_->hidden.connect(this, [this] { _on_GatePopup_hidden(); });
    level_up_timer_->timeout.connect(this, [this] { level_up_->set_visible(false); });
    world_name_timer_->timeout.connect(this, [this] { _close_world_name(); });
    king_is_coming_timer_->timeout.connect(this, [this] { _close_king_is_coming(); });
    get_skull_timer_->timeout.connect(this, [this] { _close_get_skull(); });
}

// The top bar and the equipment panel have started already; the world starts after us.
void HUD::ready() {
    rng_ = context().random().make_generator();
    _open_world_name();
    _close_item_and_equip();  // every world begins running, whatever paused the one before
    _show_or_hide_skull_power();
    _set_kill_counter();
    hints_.start();
    // There may be no advert service, in which case these two handlers are never connected and
    // adverts play no part in the pause.
    if (platform::AdService* ads = context().ads()) {
        ads->opened.connect(this, [this] { _on_advert_opened(); });
        ads->closed.connect(this, [this] { _on_advert_closed(); });
    }
}

World* HUD::world() const {
    return dynamic_cast<World*>(parent());
}

// Finds the hero by the name "Player" among the world's things. The result is null without a
// world, without such a thing, or if it is not a Hero, so callers test it each time.
Hero* HUD::hero() const {
    World* w = world();
    return w ? dynamic_cast<Hero*>(w->things().find("Player")) : nullptr;
}

void HUD::click() {
    game(*this).global().sound_click_1->play();
}

std::optional<std::string> HUD::kill_counter_text(std::string_view screen, std::int64_t cnt_kill) {
    for (std::string_view name : kNoKillCounter)
        if (screen.find(name) != std::string_view::npos) return std::nullopt;
    std::string text;
    // An empty scene has to be skipped because searching for an empty string succeeds in any name.
    // The loop does not stop at a match: if several scene names are contained in the screen's
    // name, the last row wins, so the catalogue's order matters. With 7 kills and a target of 20
    // the text is "7 / 20".
    for (const WorldRow& w : kWorldCatalogue)
        if (w.kill && !w.scene.empty() && screen.find(w.scene) != std::string_view::npos)
            text = std::to_string(cnt_kill) + " / " + std::to_string(*w.kill);
    return text;
}

std::string_view HUD::world_name_key(std::string_view screen) {
    // Compares whole names, unlike the kill counter's containment test. Rows without a scene are
    // skipped, so an empty screen name finds nothing.
    for (const WorldRow& w : kWorldCatalogue)
        if (!w.scene.empty() && w.scene == screen) return w.banner_key;
    return {};
}

// The name is checked against the known skulls before a path is built, so an unknown one gives an
// empty string rather than the path of a picture that may not exist.
std::string HUD::skull_picture(std::string_view type) {
    for (std::string_view skull : kSkullNames) {
        if (skull != type) continue;
        return "textures/homes/skull_skull_" + skull_word(skull) + ".png";
    }
    return {};
}

// The tier's bone count is part of the translation key: a tier of 30 would give
// "POPUP_ADDBONE_DESC_SUB_30". The home screen uses this too, so both offers show the same text.
std::string HUD::add_bone_desc_sub(std::int64_t lv) {
    return "POPUP_ADDBONE_DESC_SUB_" + std::to_string(Global::bone_tier(lv));
}

// Experience beyond the threshold is dropped by the level-up; one gain raises one level.
void HUD::_get_xp(std::int64_t xp) {
    UserData& d = game(*this).data().userData;
    game(*this).fight_events().xp_won.emit(xp);
    d.xp = saturating_add(d.xp, xp);
    // At level 3 the threshold is 300: with 290 held, a gain of 50 makes 340, and the hero becomes
    // level 4 with 0 experience, the extra 40 lost. At the top level _lv_up() returns at once, so
    // experience is kept and goes on growing up to the saturating limit.
    if (d.xp >= TopHUD::xp_to_level_up(d.lv)) _lv_up(1);
    top_->_set_xp_bar();
}

// A level-up is a save moment: written at the end of this frame.
void HUD::_lv_up(std::int64_t levels) {
    GlobalData& data = game(*this).data();
    UserData& d = data.userData;
    if (d.lv >= kTopLevel) return;
    // The record is changed before anything is redrawn: the bars, the banner's number and the
    // hero's values are all taken from it, so calling them earlier would show the old level.
    d.lv = saturating_add(d.lv, levels);
    d.xp = 0;
    d.hp = kLevelUpHitPoints;
    data.request_save();
    top_->_set_lv();
    top_->_set_hp_bar();
    top_->_set_xp_bar();
    _open_level_up();
    if (Hero* h = hero()) h->_set_params();
}

// A bone gain is a save moment (see TopHUD::gain_bones).
void HUD::_get_bone(std::int64_t bones) {
    game(*this).fight_events().bones_won.emit(bones);
    top_->gain_bones(bones);
}

void HUD::_set_hp_bar() {
    top_->_set_hp_bar();
}

void HUD::_open_add_bone_popup() {
    add_bone_desc_sub_->set_text(add_bone_desc_sub(game(*this).data().userData.lv));
    add_bone_popup_->popup();
    tree()->set_paused(true);
}

// Only hides the popup. The hidden handler clears the pause, so Cancel, Back and Global's call
// when an advert ends all resume the world by one route.
void HUD::_close_add_bone_popup() {
    add_bone_popup_->hide();
}

void HUD::_on_AddBoneBtn_gui_input() {
    click();
    _open_add_bone_popup();
}

// On Android the advert pays (Global calls _get_bone when it is watched and closes the offer
// when it ends); elsewhere every touch pays at once and the offer stays open.
void HUD::_on_AddBonePopup_Btn_Ok_pressed() {
    GameContext& g = game(*this);
    if (g.platform().os_name == "Android") {
        // Set before the advert is requested, so the kind of reward is already in place when
        // show_ads() runs.
        g.global().reward_type = "bone";
        g.global().show_ads();
        return;
    }
    _get_bone(Global::bone_tier(g.data().userData.lv));
}

void HUD::_on_AddBonePopup_hidden() {
    tree()->set_paused(false);
}

void HUD::_open_item_and_equip() {
    panel_->_set_items();
    panel_->_equip_item(false, game(*this).data().userData.equip_item);
    item_and_equip_->popup();
    tree()->set_paused(true);
}

// Clears the pause itself, because no hidden handler is connected for this overlay. That also lets
// ready() use it to start a world running even when the overlay was never open.
void HUD::_close_item_and_equip() {
    item_and_equip_->hide();
    tree()->set_paused(false);
}

void HUD::_on_EquipBtn_gui_input() {
    click();
    _open_item_and_equip();
}

// The dimmed area around the panel; a touch on the panel itself stops there.
void HUD::_on_ItemAndEquipBg_gui_input() {
    click();
    _close_item_and_equip();
}

// The home world and grandpa's house have no kill target: no counter there.
void HUD::_set_kill_counter() {
    // Three outcomes: no text hides the counter, an empty text shows it but leaves the count
    // untouched, and any other text is written as it is, not as a translation key. Nothing here
    // watches cnt_kill, so this must be called again after the count changes.
    World* w = world();
    const auto text = kill_counter_text(tree()->current_screen_name(), w ? w->cnt_kill : 0);
    kill_counter_->set_visible(text.has_value());
    if (text && !text->empty()) kill_count_->set_plain_text(*text);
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

// The popup is not hidden first, so the pause is not released here before the change of screen;
// the next world's HUD clears it in ready().
void HUD::_on_GatePopup_Btn_Ok_pressed() {
    click();
    tree()->change_screen("Home");
}

void HUD::_on_GatePopup_hidden() {
    tree()->set_paused(false);
}

// Can also be called with the pause menu closed, hence the is_open() test. The menu is hidden
// first so that its pause is settled before the next popup opens and sets its own. Without a world
// the menu just closes.
void HUD::_open_way_home() {
    if (pause_popup_->is_open()) pause_popup_->hide();
    World* w = world();
    if (!w) return;
    if (w->name().find("World_Home") != std::string::npos)
        _open_gate_popup(Building::kGateTitle, Building::kGateDesc);
    else
        w->_on_Zone_back_home();
}

void HUD::_open_pause() {
    pause_popup_->popup();
    tree()->set_paused(true);
}

void HUD::_close_pause() {
    pause_popup_->hide();
}

// Over the pause menu, which keeps the world still until the player resumes.
void HUD::_open_settings() {
    settings_->refresh();
    settings_overlay_->popup();
    // The menu stays open beneath (it holds the pause) but would show between the panels.
    pause_popup_->set_modulate(platform::Tint::clear());
}

// The tint must be restored here, or the menu would stay open and hold the pause while remaining
// invisible. The overlay needs no pause handling of its own, as the menu beneath still keeps the
// world still.
void HUD::_close_settings() {
    settings_overlay_->hide();
    pause_popup_->set_modulate(platform::Tint::white());
}

// A screen with no banner key returns before the timer is started, so nothing shows.
void HUD::_open_world_name() {
    const std::string_view key = world_name_key(tree()->current_screen_name());
    if (key.empty()) return;
    world_name_text_->set_text(std::string(key));
    world_name_->set_visible(true);
    world_name_timer_->start(kWorldNameSeconds);
}

void HUD::_close_world_name() {
    world_name_->set_visible(false);
}

// Reads the level from the record, so it has to run after the level was raised.
void HUD::_open_level_up() {
    game(*this).global().sound_congrats->play();
    level_up_num_->set_number(game(*this).data().userData.lv);
    level_up_->set_visible(true);
    level_up_timer_->start(kLevelUpSeconds);
}

void HUD::_open_king_is_coming() {
    king_is_coming_->set_visible(true);
    king_is_coming_->clips().play(kBlinkClip);
    king_is_coming_timer_->start(kKingIsComingSeconds);
    game(*this).global().sound_warning->play();
}

// The clip is stopped as well as hidden, so the blinking does not go on unseen; opening again
// plays it anew.
void HUD::_close_king_is_coming() {
    king_is_coming_->set_visible(false);
    king_is_coming_->clips().stop();
}

void HUD::_open_get_skull(const std::string& type) {
    const std::string picture = skull_picture(type);
    // An unknown skull is logged and leaves everything as it was: no sound, and a banner already
    // showing keeps its picture and its time.
    if (picture.empty()) {
        context().log().error("No skull named '" + type + "' to show");
        return;
    }
    get_skull_image_->set_picture(picture);
    game(*this).global().sound_congrats->play();
    get_skull_->set_visible(true);
    get_skull_timer_->start(kGetSkullSeconds);
}

void HUD::_close_get_skull() {
    get_skull_->set_visible(false);
}

// The corner was bound with the HUD's layout: it may run before the HUD's own start-up.
void HUD::_show_or_hide_skull_power() {
    // The null test covers a call that comes while bind() has the panel but has not yet reached
    // the corner, which it looks up later.
    if (skull_power_) skull_power_->_show_or_hide_skull_power();
}

// The hero wears the record's skull (or takes it off), then the skull power starts afresh.
void HUD::_on_ItemAndEquip_skull_changed() {
    // The record decides: an empty equip_skull means the skull was taken off. The corner is
    // refreshed even when there is no hero.
    if (Hero* h = hero()) {
        if (game(*this).data().userData.equip_skull.empty())
            h->_unequip_skull();
        else
            h->_equip_skull();
    }
    _show_or_hide_skull_power();
}

// Same rule as for skulls, with an empty equip_item meaning no weapon, but the skull power is left
// alone because a weapon change does not restart it.
void HUD::_on_ItemAndEquip_item_changed() {
    Hero* h = hero();
    if (!h) return;
    if (game(*this).data().userData.equip_item.empty())
        h->_unequip_item();
    else
        h->_equip_item();
}

// Lists each popup that pauses the world; a new one must be added here, or closing the pause menu
// or an advert would resume the world beneath it. The advert is not counted, having its own flag.
// The pointers are not tested, so this needs a completed bind().
bool HUD::holds_pause() const {
    return add_bone_popup_->is_open() || gate_popup_->is_open() || item_and_equip_->is_open() ||
           pause_popup_->is_open() || settings_overlay_->is_open();
}

void HUD::_on_advert_opened() {
    advert_showing_ = true;
    tree()->set_paused(true);
}

// Closing the advert also closes the add-bones offer (Global's part), whose hidden response
// clears the pause; with another popup still open the world stays still.
void HUD::_on_advert_closed() {
    // Reads and clears the flag in one step: a closed signal with no opened signal before it, or a
    // repeated one, leaves the pause untouched.
    if (!std::exchange(advert_showing_, false)) return;
    if (!holds_pause()) tree()->set_paused(false);
}

}  // namespace bonewild
