/*
 * Builds the JSON that a script's dump shows for the home screen, the adventure map and the
 * settings. Most values are read back from the nodes on screen by element path, so the dump tells
 * what the player sees rather than what the rules would compute. menu_dump picks the screen by its
 * class and hands it to home_entry or adventure_entry, which lean on the small readers open, key
 * and number. Those readers do not fail on an absent element: they give false, an empty string or
 * null.
 */
#include "scenes/devtools/menu_script.h"

#include "globals/game_context.h"
#include "globals/global_item_param.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/picture.h"
#include "platform/ui/popup.h"
#include "scenes/Adventure.h"
#include "scenes/Home.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Shop.h"
#include "scenes/devtools/world_script.h"

namespace bonewild {
namespace {

// A path that finds no Control reads as closed, just like a hidden one, so a popup whose element
// is renamed drops out of the dump without an error.
bool open(platform::Node& screen, const char* path) {
    auto* c = screen.find_as<platform::Control>(path);
    return c && c->visible_in_tree();
}

std::string key(platform::Node& screen, const std::string& path) {
    auto* l = screen.find_as<platform::Label>(path);
    return l ? l->key() : std::string();
}

// A label's number as it shows it (null when it shows none).
nlohmann::json number(platform::Node& screen, const std::string& path) {
    auto* l = screen.find_as<platform::Label>(path);
    if (!l) return nullptr;
    const std::string text = l->text();
    // Exceptions are off, so text that is no JSON gives a discarded value instead of throwing, and
    // the integer test turns that into null: "12" gives 12, while "x3", "1.5" and an empty text
    // give null.
    nlohmann::json n = nlohmann::json::parse(text, nullptr, false);
    return n.is_number_integer() ? n : nlohmann::json(nullptr);
}

nlohmann::json shop_entry(Home& home) {
    if (!home.shop().is_open()) return nullptr;
    nlohmann::json kinds = nlohmann::json::array();
    const auto catalogue = GlobalItemParam::catalogue();
    // Slots are found by type name but asked for stats and lock level by index, so i has to be the
    // position in the catalogue; an index into a sorted or filtered copy would pair a price with
    // another kind's numbers.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto& kind = catalogue[i];
        const std::string slot = "ShopPopup/" + std::string(kind.type_name);
        // Locked is judged by the picture on show; a slot without an icon reads as unlocked.
        auto* icon = home.find_as<platform::Picture>(slot + "/Icon");
        kinds.push_back({{"type", kind.type_name},
                         {"price", number(home, slot + "/Price")},
                         {"locked", icon && icon->picture() == Shop::locked_picture(kind)},
                         {"stats", home.shop().shown_stats(i)},
                         {"opens_at", home.shop().shown_lock_level(i)}});
    }
    return kinds;
}

nlohmann::json buy_entry(Home& home) {
    Shop& shop = home.shop();
    if (!shop.buy_item_is_open()) return nullptr;
    // A braced list whose items are all pairs led by a string becomes a JSON object; one item of
    // another shape would turn the whole list into an array.
    return {{"type", shop.buy_item_type ? nlohmann::json(*shop.buy_item_type) : nullptr},
            {"name", key(home, "BuyItemPopup/ItemName")},
            {"desc", key(home, "BuyItemPopup/ItemDesc")},
            {"line", key(home, "BuyItemPopup/Desc")},
            {"price", number(home, "BuyItemPopup/Btn_Ok/Price")},
            {"buyable", shop.isBuyable}};
}

nlohmann::json home_entry(Home& home) {
    const auto toast = home.toast();
    // Stays null unless the popup shows, so a type still held in confirm_type is not reported once
    // the popup is closed.
    nlohmann::json confirm = nullptr;
    if (open(home, "ConfirmPopup"))
        confirm = {{"type", home.confirm_type ? nlohmann::json(*home.confirm_type) : nullptr},
                   {"title", key(home, "ConfirmPopup/Title")},
                   {"desc", key(home, "ConfirmPopup/Desc")}};
    return {
        {"hud", top_bar_dump(home.top())},
        {"panel", home.panel() ? home.panel()->shown() : nlohmann::json(nullptr)},
        {"toast", toast ? nlohmann::json(*toast) : nullptr},
        {"confirm", confirm},
        {"add_bone",
         open(home, "AddBonePopup") ? nlohmann::json(key(home, "AddBonePopup/Desc_Sub")) : nullptr},
        {"shop", shop_entry(home)},
        {"buy", buy_entry(home)}};
}

// Each flag as it shows: its entry, its state word (from its picture and its skull), the level
// beside it and whether it shows a skull.
nlohmann::json flag_entries(Adventure& map) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& b : Adventure::kWorldButtons) {
        const std::string element(b.element);
        auto* button = map.find_as<platform::Button>(element);
        const bool locked = button && button->picture() == Adventure::kLockedFlagPicture;
        const bool skull = open(map, (element + "/Skull").c_str());
        // The locked picture wins over the skull: a flag with both is "locked" while its "skull"
        // is still true.
        const auto state = locked  ? Adventure::EntryState::Locked
                           : skull ? Adventure::EntryState::Beaten
                                   : Adventure::EntryState::Open;
        // The state's value is the index into kStateWords, so the enum and the words must keep the
        // same order.
        out.push_back({{"entry", b.map_entry},
                       {"state", Adventure::kStateWords[static_cast<std::size_t>(state)]},
                       {"lv", number(map, element + "/Lv/Num")},
                       {"skull", skull}});
    }
    return out;
}

nlohmann::json adventure_entry(Adventure& map) {
    // The flags are listed whether or not the panel is open; only "info" depends on it.
    if (!open(map, "Panel")) return {{"info", nullptr}, {"entries", flag_entries(map)}};
    auto* image = map.find_as<platform::Picture>("Panel/Image");
    auto* go = map.find_as<platform::Control>("Panel/Btn_Go");
    return {{"info",
             {{"entry", map.info_type ? nlohmann::json(*map.info_type) : nullptr},
              {"title", key(map, "Panel/Title")},
              {"picture", image ? image->picture() : std::string()},
              {"lv", number(map, "Panel/LvNum")},
              {"bones", number(map, "Panel/BoneNum")},
              {"not_enough_lv", open(map, "Panel/NotEnough_Lv")},
              {"not_enough_bones", open(map, "Panel/NotEnough_Bones")},
              {"go_alpha", go ? go->modulate().a : 1.0}}},
            {"entries", flag_entries(map)}};
}

}  // namespace

nlohmann::json menu_dump(platform::Node& screen) {
    if (!screen.in_tree()) return nlohmann::json::object();
    if (auto* home = dynamic_cast<Home*>(&screen)) return {{"home", home_entry(*home)}};
    if (auto* map = dynamic_cast<Adventure*>(&screen))
        return {{"adventure", adventure_entry(*map)}};
    return nlohmann::json::object();
}

nlohmann::json settings_dump(platform::Node& screen) {
    if (!screen.in_tree()) return nlohmann::json::object();
    return {{"settings", game(screen).settings().to_json()}};
}

}  // namespace bonewild
