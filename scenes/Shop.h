// The shop, a popup of the home screen: the fourteen weapon kinds in two rows of seven with
// their prices and numbers (attack, attack period, reach, uses), locked while the hero's level
// is below a kind's (a locked slot names the level it opens at), and the buy popup of a kind.
// A purchase takes the price from the bones and appends a new piece to the record's items; it
// writes no file. The home screen owns it and answers for its operations.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "globals/global_item_param.h"
#include "platform/ui/bind.h"
#include "scenes/weapon_stats.h"

namespace bonewild {

class Home;

class Shop {
  public:
    // The kind that every level may buy (it has no locked picture).
    static constexpr std::string_view kAlwaysOpen = "Item_Club";

    explicit Shop(Home& home) : home_(home) {}
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // The kind shown in the buy popup; none while it is closed.
    std::optional<std::string> buy_item_type;
    // Whether the bones sufficed for that kind when the buy popup opened.
    bool isBuyable = true;

    // The shop's pictures of a kind, below the asset folder.
    static std::string open_picture(const GlobalItemParam::Kind& kind);
    static std::string locked_picture(const GlobalItemParam::Kind& kind);
    // The kind's name or description key: "HOME_BUY_ITEM_OVERVIEW_<WORD>_<part>".
    static std::string overview_key(const GlobalItemParam::Kind& kind, std::string_view part);
    // Whether the hero at level `lv` may open the kind's buy popup.
    static bool is_open_at(const GlobalItemParam::Kind& kind, std::int64_t lv);

    // Finds the shop's and the buy popup's elements below the home screen.
    void bind(platform::UiBinder& ui);

    // Prices and pictures for the level now, then the shop pops up.
    void open();
    // Fills the buy popup for the kind named exactly `type` and pops it up over the shop.
    void open_buy_item(const std::string& type);
    void close_buy_item();
    // The buy popup's OK: the purchase, once per opening, when the bones sufficed.
    void buy();

    bool is_open() const;
    bool buy_item_is_open() const;

    // A kind's numbers as its slot shows them (WeaponStats::shown), and the level its lock
    // names (null while the slot shows no lock), by catalogue index, for a scripted dump.
    nlohmann::json shown_stats(std::size_t kind) const { return stats_.at(kind).shown(); }
    nlohmann::json shown_lock_level(std::size_t kind) const;

  private:
    void on_slot(const GlobalItemParam::Kind& kind);

    Home& home_;
    // The home screen's elements: they live exactly as long as it (and this) does. One slot,
    // picture and price label per kind, in catalogue order.
    std::array<platform::Control*, kWeaponCatalogue.size()> slots_{};
    std::array<platform::Picture*, kWeaponCatalogue.size()> icons_{};
    std::array<platform::Label*, kWeaponCatalogue.size()> prices_{};
    // Each slot's numbers, and the level a locked slot names over its picture.
    std::array<WeaponStats, kWeaponCatalogue.size()> stats_{};
    std::array<platform::Control*, kWeaponCatalogue.size()> locks_{};
    std::array<platform::Label*, kWeaponCatalogue.size()> lock_levels_{};
    platform::Popup* shop_popup_ = nullptr;
    platform::Popup* buy_popup_ = nullptr;
    platform::Picture* item_icon_ = nullptr;
    platform::Label* item_name_ = nullptr;
    platform::Label* item_desc_ = nullptr;
    platform::Label* desc_ = nullptr;
    platform::Button* buy_ok_ = nullptr;
    platform::Label* buy_price_ = nullptr;
};

}  // namespace bonewild
