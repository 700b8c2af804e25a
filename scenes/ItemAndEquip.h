// The item and equipment panel: the fourteen skulls (owned or not) and the fourteen weapon
// kinds (how many pieces of each, and how worn the next one is), with the worn skull and weapon
// as two large pictures, and under the worn weapon its numbers (attack, attack period, reach,
// uses). A tap on a slot puts the skull or the oldest piece of the kind on, or
// takes it off. The panel changes only the progress record (`equip_skull`, `equip_item`; no
// save: the next save moment carries it) and tells its holder through two events.
//
// One layout and class, bound by every screen that shows it (the world HUD's overlay, the
// home screen). How a holder uses it:
//
//   - Place it with `{"name": "ItemAndEquip", "kind": "item_and_equip", "layout":
//     "ItemAndEquip", "rect": [x, y, 500, 288]}` and bind it in the holder's own bind
//     (`UiBinder inner(panel); panel.bind(inner); ui.merge(inner, "path/")`).
//   - It builds itself when it starts (`rebuild()`: skulls, items, the worn skull, the worn
//     weapon, in that order), before its holder's own start.
//   - `skull_changed` / `item_changed` are raised after each write of the worn skull / weapon
//     into the record (a tap, a start-up, `_equip_item` again). The world HUD connects them to
//     the hero and the skull power; a holder with no hero need not connect them.
//   - `set_open_shop(callback)`: a tap on a weapon kind with no pieces clicks and calls it. The
//     home screen gives its `_open_shop`; a world gives none, and the tap only clicks.
//   - After the record's `items` changed (a purchase), call `_set_items()`; to show the worn
//     piece again (a piece may have broken), `_equip_item(false, record.equip_item)`. After a
//     skull is won, `_set_skulls()`.
//   - `shown()` describes what it shows, for a scripted dump.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"
#include "platform/ui/bind.h"
#include "platform/ui/control.h"
#include "scenes/weapon_stats.h"

namespace bonewild {

class ItemAndEquip : public platform::Control {
  public:
    static constexpr const char* kLayout = "ItemAndEquip";
    static constexpr std::size_t kSlots = 14;
    // The ownership tints (the slot with its count and bar) and the worn highlight (the slot's
    // own picture only).
    static constexpr platform::Tint kUnownedSkull{0.5, 0.5, 0.5, 1};
    static constexpr platform::Tint kNoPieces{0.2, 0.2, 0.2, 1};
    static constexpr platform::Tint kOwned{1, 1, 1, 1};
    static constexpr platform::Tint kWorn{1, 1, 0, 1};
    static constexpr platform::Tint kNotWorn{1, 1, 1, 1};

    explicit ItemAndEquip(std::string name = "ItemAndEquip");

    // Finds the slots (named by skull and by weapon type, each weapon slot with its `Cnt` and
    // `HpBar`) and the worn pictures `Skull` and `Item`, and connects the slots' touches.
    void bind(platform::UiBinder& ui);

    // The whole panel from the record: skulls, items, the worn skull, the worn weapon.
    void rebuild();
    // The skull grid from the record's `skulls`: owned skulls in full colour with their
    // pictures, the others grey and unknown. The worn highlight stays as it is.
    void _set_skulls();
    // The per-kind piece lists again from the record's `items`, and the weapon grid: each kind
    // with pieces in full colour with its count and the first (oldest) piece's wear; the others
    // dark. The worn highlight stays as it is.
    void _set_items();
    // Puts the skull `name` on (its slot highlighted, its big picture shown, the record's
    // `equip_skull` written), or takes it off when a tap names the one worn.
    void _equip_skull(bool isClick, const std::string& name);
    // The same for the piece named `name`. A name that no owned piece has is nothing worn: it
    // is cleared from the record, with one log line.
    void _equip_item(bool isClick, const std::string& name);

    // A tap on a weapon kind without pieces calls this (the way to the shop); none: no shop.
    void set_open_shop(std::function<void()> open_shop) { open_shop_ = std::move(open_shop); }
    bool shop_reachable() const { return static_cast<bool>(open_shop_); }

    // After the worn skull, or the worn weapon, was written into the record.
    platform::Signal<> skull_changed;
    platform::Signal<> item_changed;

    // The names of the record's pieces of kind `kind` (catalogue order), oldest first, as the
    // last rebuild found them.
    const std::vector<std::string>& pieces(std::size_t kind) const { return pieces_.at(kind); }

    // The worn weapon's numbers as they show (WeaponStats::shown: null while none is worn).
    nlohmann::json shown_item_stats() const { return item_stats_.shown(); }

    // What the panel shows: {"skull": the highlighted skull or null, "item": the highlighted
    // weapon kind or null, "skulls": the skulls shown as owned, "items": {kind: {"cnt", "hp",
    // "max_hp"}} for each kind shown with pieces}.
    nlohmann::json shown() const;

    void _on_skull_slot_pressed(std::size_t slot);
    void _on_item_slot_pressed(std::size_t kind);

  protected:
    void ready() override;

  private:
    struct ItemSlot {
        platform::Button* slot = nullptr;
        platform::Label* cnt = nullptr;
        platform::ProgressBar* hp_bar = nullptr;
    };
    bool bound() const { return skull_ != nullptr; }
    void click();

    // Our own layout's elements: they live as long as the panel does.
    std::array<platform::Button*, kSlots> skull_slots_{};
    std::array<ItemSlot, kSlots> item_slots_{};
    platform::Picture* skull_ = nullptr;
    platform::Picture* item_ = nullptr;
    WeaponStats item_stats_;
    // Names, not pointers into `items`: a purchase or a broken piece changes the list under
    // them, and a name stays what it was until the next rebuild.
    std::array<std::vector<std::string>, kSlots> pieces_;
    std::function<void()> open_shop_;
};

}  // namespace bonewild
