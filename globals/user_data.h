// The progress record: everything the player has achieved, as kept in the save file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "globals/saturating.h"

namespace bonewild {

// One owned weapon.
struct ItemRecord {
    std::string name;         // instance name: the weapon's type name and a unique suffix
    std::int64_t hp = 0;      // uses left
    std::int64_t max_hp = 0;  // uses when new
    bool operator==(const ItemRecord&) const = default;
};

// Whole numbers are 64-bit so that no amount of play overflows them. Callers that add to a
// value read from a file (which may hold the largest number there is) use the saturating
// arithmetic of globals/saturating.h.
struct UserData {
    bool isReviewed = false;
    std::int64_t age = 0;
    std::int64_t lv = 1;
    std::int64_t hp = 100;
    std::int64_t max_hp = 100;
    std::int64_t xp = 0;
    std::int64_t bone_point = 10;
    std::vector<std::string> skulls;
    std::vector<ItemRecord> items;
    std::string equip_skull;
    std::string equip_item;
    // Keys this version of the game does not know, kept from the file and written back.
    nlohmann::json extra = nlohmann::json::object();

    bool operator==(const UserData&) const = default;
};

}  // namespace bonewild
