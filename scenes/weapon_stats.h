// A weapon kind's four numbers beside its picture, in the shop and the equipment panel: what
// it adds to the hero's attack, what it adds to the time between blows (s), how far it reaches
// (px) and how many uses a new piece has. The values are the tables' own (the weapon's bonus
// row and the catalogue), not the hero's totals. Built from the layout "WeaponStats", nested
// in the holder's layout.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "globals/hero_bonuses.h"
#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class WeaponStats {
  public:
    static constexpr const char* kLayout = "WeaponStats";

    // Finds the block's labels below `path` (the element that holds the nested layout).
    void bind(platform::UiBinder& ui, const std::string& path);
    // The numbers of the kind whose bonus row is `row`.
    void show(const WeaponBonus& row);
    void set_visible(bool on);

    // "+2"; "-0.1", "+1.2", "0": a bonus shows its sign, so that it reads as added.
    static std::string signed_whole(std::int64_t v);
    static std::string signed_tenths(double v);

    // What the block shows, read back from its labels: {"attack", "period", "reach", "uses"}
    // (null while it is hidden or was never bound).
    nlohmann::json shown() const;

  private:
    platform::Control* root_ = nullptr;
    platform::Label* attack_ = nullptr;
    platform::Label* period_ = nullptr;
    platform::Label* reach_ = nullptr;
    platform::Label* uses_ = nullptr;
};

}  // namespace bonewild
