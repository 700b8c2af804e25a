// The friend a smile makes of a hostile creature: the first row whose hostile type its name
// contains, else the plain friend. The missile that converts and the creature that is
// converted read the same table.
#pragma once

#include <array>
#include <string_view>

namespace bonewild {

struct FriendForm {
    std::string_view hostile;
    std::string_view friend_type;
};
inline constexpr std::array<FriendForm, 8> kFriendForms{{
    {"Mob_Tiger", "Mob_Friend_Tiger"},
    {"Mob_Lion", "Mob_Friend_Lion"},
    {"Mob_Human_Gang", "Mob_Friend_Human_Gang"},
    {"Mob_Human_Armor_Sword", "Mob_Friend_Human_Armor_Sword"},
    {"Mob_Human_Armor_BowAndArrow", "Mob_Friend_Human_Armor_BowAndArrow"},
    {"Mob_Skeleton", "Mob_Friend_Skeleton"},
    {"Mob_Velocirapter", "Mob_Friend_Velocirapter"},
    {"Mob_Triceratops", "Mob_Friend_Triceratops"},
}};
inline constexpr std::string_view kPlainFriend = "Mob_Friend";

constexpr std::string_view friend_type_of(std::string_view creature) {
    for (const FriendForm& f : kFriendForms)
        if (creature.find(f.hostile) != std::string_view::npos) return f.friend_type;
    return kPlainFriend;
}

}  // namespace bonewild
