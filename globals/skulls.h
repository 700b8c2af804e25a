// The skulls: the fourteen names in the collection's order, and the king that leaves each one
// on its first defeat. The record's skull list and the worn skull hold these names.
#pragma once

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace bonewild {

inline constexpr std::array<std::string_view, 14> kSkullNames = {
    "Skull_Kong",   "Skull_Rabbit", "Skull_Cat",   "Skull_Wolf",     "Skull_Princess",
    "Skull_Spider", "Skull_Dragon", "Skull_Metal", "Skull_Collapse", "Skull_Sun",
    "Skull_Devil",  "Skull_Gold",   "Skull_Smile", "Skull_King"};

struct KingSkull {
    std::string_view king;
    std::string_view skull;
};

// In the kings' order. A king not listed here leaves no skull.
inline constexpr std::array<KingSkull, 14> kKingSkulls{{
    {"King_Gorilla", "Skull_Kong"},
    {"King_Rabbit", "Skull_Rabbit"},
    {"King_Cat", "Skull_Cat"},
    {"King_Wolf", "Skull_Wolf"},
    {"King_Princess", "Skull_Princess"},
    {"King_Spider", "Skull_Spider"},
    {"King_Dragon", "Skull_Dragon"},
    {"King_Santa", "Skull_Metal"},
    {"King_Zombie", "Skull_Collapse"},
    {"King_Knight", "Skull_Gold"},
    {"King_Sun", "Skull_Sun"},
    {"King_Devil", "Skull_Devil"},
    {"King_Skeleton", "Skull_King"},
    {"King_Chest", "Skull_Smile"},
}};

// The skull left by the king whose type name is contained in `name` (a type or instance
// name), or an empty name when it leaves none. No king's type name is contained in another's.
constexpr std::string_view skull_of_king(std::string_view name) {
    for (const KingSkull& k : kKingSkulls)
        if (name.find(k.king) != std::string_view::npos) return k.skull;
    return {};
}

// A skull's word in its pictures' names: "Skull_Kong" is "kong" (skull_skull_kong.png).
inline std::string skull_word(std::string_view skull) {
    std::string word(skull.substr(skull.find('_') + 1));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace bonewild
