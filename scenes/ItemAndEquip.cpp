#include "scenes/ItemAndEquip.h"

#include <algorithm>
#include <string_view>

#include "globals/game_context.h"
#include "globals/hero_bonuses.h"
#include "globals/skulls.h"
#include "globals/weapon_catalogue.h"
#include "scenes/shown_values.h"

namespace bonewild {
namespace {

constexpr const char* kHomes = "textures/homes/";

bool has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

std::string owned_skull_picture(std::string_view skull) {
    return kHomes + std::string("skull_skull_") + skull_word(skull) + ".png";
}
std::string worn_skull_picture(std::string_view skull) {
    return kHomes + std::string("equip_skull_") + skull_word(skull) + ".png";
}
std::string unknown_skull_picture() {
    return kHomes + std::string("skull_unknown.png");
}
std::string worn_item_picture(const WeaponKind& kind) {
    return kHomes + std::string("equip_") + std::string(kind.picture_word) + ".png";
}

}  // namespace

ItemAndEquip::ItemAndEquip(std::string name) : Control(std::move(name)) {
    // A touch on the panel, between its slots, stops here (it never reaches what lies below,
    // such as the overlay's dim area, which would close it).
    set_takes_touches(true);
}

void ItemAndEquip::bind(platform::UiBinder& ui) {
    for (std::size_t i = 0; i < kSlots; ++i) {
        skull_slots_[i] = ui.get<platform::Button>(kSkullNames[i]);
        const std::string kind(kWeaponCatalogue[i].type_name);
        item_slots_[i] = {ui.get<platform::Button>(kind), ui.get<platform::Label>(kind + "/Cnt"),
                          ui.get<platform::ProgressBar>(kind + "/HpBar")};
    }
    auto* skull = ui.get<platform::Picture>("Skull");
    auto* item = ui.get<platform::Picture>("Item");
    item_stats_.bind(ui, "ItemStats");
    if (!ui.ok()) return;
    skull_ = skull;
    item_ = item;
    for (std::size_t i = 0; i < kSlots; ++i) {
        skull_slots_[i]->gui_input.connect(
            this, [this, i](platform::Vec2) { _on_skull_slot_pressed(i); });
        item_slots_[i].slot->gui_input.connect(
            this, [this, i](platform::Vec2) { _on_item_slot_pressed(i); });
    }
}

void ItemAndEquip::ready() {
    rebuild();
}

void ItemAndEquip::rebuild() {
    const UserData& d = game(*this).data().userData;
    _set_skulls();
    _set_items();
    _equip_skull(false, d.equip_skull);
    _equip_item(false, d.equip_item);
}

void ItemAndEquip::click() {
    if (auto* sound = game(*this).global().sound_click_1) sound->play();
}

// A panel that was never bound (its holder's layout did not fit) shows and does nothing.
void ItemAndEquip::_set_skulls() {
    if (!bound()) return;
    const std::vector<std::string>& owned = game(*this).data().userData.skulls;
    for (std::size_t i = 0; i < kSlots; ++i) {
        const bool held = std::find(owned.begin(), owned.end(), kSkullNames[i]) != owned.end();
        skull_slots_[i]->set_modulate(held ? kOwned : kUnownedSkull);
        skull_slots_[i]->set_inert(!held);  // a press does nothing: the focus passes it
        skull_slots_[i]->set_picture(held ? owned_skull_picture(kSkullNames[i])
                                          : unknown_skull_picture());
    }
}

void ItemAndEquip::_set_items() {
    if (!bound()) return;
    for (ItemSlot& s : item_slots_) {
        s.slot->set_modulate(kNoPieces);
        // With no shop to open, a kind without pieces only clicks: the focus passes it.
        s.slot->set_inert(!open_shop_);
        s.cnt->set_plain_text("0");
        s.cnt->set_visible(false);
        s.hp_bar->set_visible(false);
    }
    for (auto& list : pieces_) list.clear();
    const std::vector<ItemRecord>& items = game(*this).data().userData.items;
    // The first piece of each kind, for its wear (an index: it is read before this returns).
    std::array<std::size_t, kSlots> first{};
    for (std::size_t p = 0; p < items.size(); ++p)
        for (std::size_t k = 0; k < kSlots; ++k) {
            if (!has(items[p].name, kWeaponCatalogue[k].type_name)) continue;
            if (pieces_[k].empty()) first[k] = p;
            pieces_[k].push_back(items[p].name);
        }
    for (std::size_t k = 0; k < kSlots; ++k) {
        if (pieces_[k].empty()) continue;
        ItemSlot& s = item_slots_[k];
        s.slot->set_modulate(kOwned);
        s.slot->set_inert(false);
        s.cnt->set_number(static_cast<std::int64_t>(pieces_[k].size()));
        s.cnt->set_visible(true);
        s.hp_bar->set_max_value(static_cast<double>(items[first[k]].max_hp));
        s.hp_bar->set_value(static_cast<double>(items[first[k]].hp));
        s.hp_bar->set_visible(true);
    }
}

void ItemAndEquip::_equip_skull(bool isClick, const std::string& name) {
    if (!bound()) return;
    UserData& d = game(*this).data().userData;
    for (platform::Button* s : skull_slots_) s->set_self_modulate(kNotWorn);
    skull_->set_picture("");
    if (isClick && name == d.equip_skull) {
        d.equip_skull.clear();
        skull_changed.emit();
        return;
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (!has(name, kSkullNames[i])) continue;
        skull_slots_[i]->set_self_modulate(kWorn);
        skull_->set_picture(worn_skull_picture(kSkullNames[i]));
    }
    d.equip_skull = name;
    skull_changed.emit();
}

void ItemAndEquip::_equip_item(bool isClick, const std::string& name) {
    if (!bound()) return;
    GameContext& g = game(*this);
    UserData& d = g.data().userData;
    for (ItemSlot& s : item_slots_) s.slot->set_self_modulate(kNotWorn);
    item_->set_picture("");
    item_stats_.set_visible(false);
    if (isClick && name == d.equip_item) {
        d.equip_item.clear();
        item_changed.emit();
        return;
    }
    std::string worn = name;
    // A name no owned piece has (a record edited by hand, a piece gone since the last rebuild)
    // would be a weapon that never wears out: nothing is worn.
    if (!worn.empty() && std::none_of(d.items.begin(), d.items.end(),
                                      [&worn](const ItemRecord& r) { return r.name == worn; })) {
        g.log().error("No owned piece is named '" + worn + "': nothing is worn");
        worn.clear();
    }
    for (std::size_t k = 0; k < kSlots; ++k) {
        if (!has(worn, kWeaponCatalogue[k].type_name)) continue;
        item_slots_[k].slot->set_self_modulate(kWorn);
        item_->set_picture(worn_item_picture(kWeaponCatalogue[k]));
        item_stats_.show(kWeaponBonuses[k]);  // the bonus rows follow the catalogue
        item_stats_.set_visible(true);
    }
    d.equip_item = worn;
    item_changed.emit();
}

// A skull the record does not hold: nothing at all, not even the click.
void ItemAndEquip::_on_skull_slot_pressed(std::size_t slot) {
    const std::vector<std::string>& owned = game(*this).data().userData.skulls;
    if (std::find(owned.begin(), owned.end(), kSkullNames[slot]) == owned.end()) return;
    click();
    _equip_skull(true, std::string(kSkullNames[slot]));
}

// The oldest piece of the kind: the worn one when the kind is worn, so a second tap takes it
// off.
void ItemAndEquip::_on_item_slot_pressed(std::size_t kind) {
    click();
    if (pieces_[kind].empty()) {
        if (open_shop_) open_shop_();
        return;
    }
    _equip_item(true, pieces_[kind].front());
}

nlohmann::json ItemAndEquip::shown() const {
    nlohmann::json out = {{"skull", nullptr},
                          {"item", nullptr},
                          {"skulls", nlohmann::json::array()},
                          {"items", nlohmann::json::object()}};
    if (!bound()) return out;
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (skull_slots_[i]->self_modulate() == kWorn) out["skull"] = kSkullNames[i];
        if (skull_slots_[i]->modulate() == kOwned) out["skulls"].push_back(kSkullNames[i]);
        const ItemSlot& s = item_slots_[i];
        if (s.slot->self_modulate() == kWorn) out["item"] = kWeaponCatalogue[i].type_name;
        if (s.cnt->visible())
            out["items"][std::string(kWeaponCatalogue[i].type_name)] = {
                {"cnt", shown_number(*s.cnt)},
                {"hp", bar_number(s.hp_bar->value())},
                {"max_hp", bar_number(s.hp_bar->max_value())}};
    }
    return out;
}

}  // namespace bonewild
