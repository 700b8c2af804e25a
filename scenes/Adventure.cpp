#include "scenes/Adventure.h"

#include <algorithm>

#include "globals/game_context.h"
#include "globals/skulls.h"
#include "platform/ui/layout.h"

namespace bonewild {
namespace {

constexpr const char* kPictureDir = "textures/adventures/";
// The skull pictures of the collection (textures/homes/skull_skull_<word>.png).
constexpr const char* kSkullPictureDir = "textures/homes/skull_skull_";

}  // namespace

const Adventure::WorldButton Adventure::kWorldButtons[20] = {
    {"Btn_World_Home", "home"},
    {"Btn_World_GrandpasHouse", "grandpas_house"},
    {"Btn_World_Jungle", "jungle"},
    {"Btn_World_LotsOfRocks", "lots_of_rocks"},
    {"Btn_World_BigTree", "big_tree"},
    {"Btn_World_BizarreTown", "bizarre_town"},
    {"Btn_World_Lighthouse", "lighthouse"},
    {"Btn_World_CreepyForests", "creepy_forests"},
    {"Btn_World_DangerousBridge", "dangerous_bridge"},
    {"Btn_World_Iceberg", "iceberg"},
    {"Btn_World_GhostTown", "ghost_town"},
    {"Btn_World_MysteriousTown", "mysterious_town"},
    {"Btn_World_Desert", "desert"},
    {"Btn_World_MountainHut", "mountain_hut"},
    {"Btn_World_HellSwamp", "hell_swamp"},
    {"Btn_World_DevilVolcano", "devil_volcano"},
    {"Btn_World_CherryBlossom", "cherry_blossom"},
    {"Btn_World_Laboratory", "laboratory"},
    {"Btn_World_TreasureIsland", "treasure_island"},
    {"Btn_World_DinoIsland", "dino_island"},
};

Adventure::Adventure() : platform::Control("Adventure") {
    set_takes_touches(false);
}

void Adventure::bind(platform::UiBinder& ui) {
    using platform::Button;
    using platform::Vec2;
    Button* worlds[std::size(kWorldButtons)];
    for (std::size_t i = 0; i < std::size(kWorldButtons); ++i) {
        const std::string element(kWorldButtons[i].element);
        worlds[i] = ui.get<Button>(element);
        flags_[i] = {worlds[i], ui.get<platform::Label>(element + "/Lv/Num"),
                     ui.get<platform::Picture>(element + "/Skull")};
    }
    auto* back = ui.get<Button>("Btn_Back");
    auto* info_bg = ui.get<platform::Control>("InfoBg");
    panel_ = ui.get<platform::Popup>("Panel");
    title_ = ui.get<platform::Label>("Panel/Title");
    image_ = ui.get<platform::Picture>("Panel/Image");
    lv_num_ = ui.get<platform::Label>("Panel/LvNum");
    bone_num_ = ui.get<platform::Label>("Panel/BoneNum");
    not_enough_lv_ = ui.get<platform::Control>("Panel/NotEnough_Lv");
    not_enough_bones_ = ui.get<platform::Control>("Panel/NotEnough_Bones");
    go_ = ui.get<Button>("Panel/Btn_Go");
    if (!ui.ok()) return;

    for (std::size_t i = 0; i < std::size(kWorldButtons); ++i) {
        const std::string entry(kWorldButtons[i].map_entry);
        worlds[i]->gui_input.connect(this, [this, entry](Vec2) {
            game(*this).global().sound_click_1->play();
            _open_info(entry);
        });
    }
    back->gui_input.connect(this, [this](Vec2) { _on_Btn_Back_gui_input(); });
    info_bg->gui_input.connect(this, [this](Vec2) { _close_info(); });
    go_->gui_input.connect(this, [this](Vec2) { _on_Btn_Go_gui_input(); });
    // Back closes the panel as its dim area does, and with it closed leaves as Back does.
    panel_->set_back_control(info_bg);
    set_back_control(back);
}

void Adventure::ready() {
    _set_flags();
}

std::vector<std::string_view> Adventure::_world_skulls(const std::string& type) const {
    std::vector<std::string_view> out;
    const GlobalAdventureParam::World* w = GlobalAdventureParam::by_map_entry(type);
    if (!w) return out;
    if (!w->skull.empty()) out.push_back(w->skull);
    if (w->scene.empty()) return out;
    const platform::Layout* layout = game(*this).layouts().find("worlds/" + std::string(w->scene));
    if (!layout) return out;
    for (const platform::LayoutElement& e : layout->root.children) {
        if (e.name != "Things") continue;
        for (const platform::LayoutElement& thing : e.children) {
            const std::string_view skull = skull_of_king(thing.name);
            if (!skull.empty() && std::find(out.begin(), out.end(), skull) == out.end())
                out.push_back(skull);
        }
    }
    return out;
}

// The world's own king first, and the kings its layout places only when that one is not owned:
// a player who owns no skull (or the world's own) opens the map without the world's layout read.
std::string_view Adventure::_beaten_skull(const std::string& type) const {
    const std::vector<std::string>& owned = game(*this).data().userData.skulls;
    if (owned.empty()) return {};
    const GlobalAdventureParam::World* w = GlobalAdventureParam::by_map_entry(type);
    if (w && !w->skull.empty() && std::find(owned.begin(), owned.end(), w->skull) != owned.end())
        return w->skull;
    for (std::string_view skull : _world_skulls(type))
        if (std::find(owned.begin(), owned.end(), skull) != owned.end()) return skull;
    return {};
}

Adventure::EntryState Adventure::_entry_state(const std::string& type) const {
    const Required r = _check_required(type);
    if (!r.lvOk || !r.boneOk) return EntryState::Locked;
    return _beaten_skull(type).empty() ? EntryState::Open : EntryState::Beaten;
}

// A locked flag still opens its panel (which says what is lacking); only its look changes.
// The skull shows on a beaten world's flag even while its toll is lacking.
void Adventure::_set_flags() {
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        const Flag& f = flags_[i];
        if (!f.button || !f.lv || !f.skull) return;  // a layout that did not fit: nothing bound
        const std::string entry(kWorldButtons[i].map_entry);
        const GlobalAdventureParam::World* w = GlobalAdventureParam::by_map_entry(entry);
        if (!w) continue;
        f.button->set_picture(_entry_state(entry) == EntryState::Locked ? kLockedFlagPicture
                                                                        : kFlagPicture);
        f.lv->set_number(w->lv);
        const std::string_view shown = _beaten_skull(entry);
        f.skull->set_visible(!shown.empty());
        f.skull->set_picture(shown.empty() ? std::string()
                                           : kSkullPictureDir + skull_word(shown) + ".png");
    }
}

Adventure::Required Adventure::_check_required(const std::string& type) const {
    const GlobalAdventureParam::World* w = GlobalAdventureParam::by_map_entry(type);
    if (!w) return {};
    const UserData& d = game(*this).data().userData;
    return {d.lv >= w->lv, d.bone_point >= w->bone};
}

// Every entry shows its own level and toll, the laboratory too (its title and picture are
// blank: it has none).
void Adventure::_open_info(const std::string& type) {
    const GlobalAdventureParam::World* w = GlobalAdventureParam::by_map_entry(type);
    if (!w) {
        context().log().error("No world '" + type + "' on the adventure map");
        return;
    }
    info_type = type;
    title_->set_text(std::string(w->title_key));
    image_->set_picture(w->picture.empty() ? std::string() : kPictureDir + std::string(w->picture));
    lv_num_->set_number(w->lv);
    bone_num_->set_number(w->bone);
    const Required r = _check_required(type);
    not_enough_lv_->set_visible(!r.lvOk);
    not_enough_bones_->set_visible(!r.boneOk);
    go_->set_modulate({1, 1, 1, r.lvOk && r.boneOk ? 1.0 : kGoAlphaRefused});
    panel_->popup();
}

// The labels keep what they showed.
void Adventure::_close_info() {
    info_type.reset();
    panel_->hide();  // its background goes with it
}

// The start-up sound plays whether or not the world can be entered.
void Adventure::_on_Btn_Go_gui_input() {
    if (leaving_) return;
    game(*this).global().sound_startup->play();
    _go();
}

// Nothing is saved: the toll reaches the file at the next save moment. It is paid only once
// the switch is accepted (the home world's toll is 0); the laboratory leads nowhere.
void Adventure::_go() {
    if (leaving_ || !info_type) return;
    const Required r = _check_required(*info_type);
    if (!r.lvOk || !r.boneOk) return;
    const GlobalAdventureParam::World* w = GlobalAdventureParam::by_map_entry(*info_type);
    if (w->scene.empty()) {
        context().log().info("go " + std::string(w->map_entry));
        return;
    }
    if (!tree()->change_screen(std::string(w->scene))) return;
    leaving_ = true;
    game(*this).data().userData.bone_point -= w->bone;  // never below 0: the bones sufficed
}

void Adventure::_on_Btn_Back_gui_input() {
    if (leaving_) return;
    game(*this).global().sound_click_1->play();
    if (tree()->change_screen("Home")) leaving_ = true;
}

}  // namespace bonewild
