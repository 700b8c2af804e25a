// The type names of the fighters the entity factory makes. Every type test in the game asks
// whether one of these is contained in an instance name.
#pragma once

#include <array>
#include <string_view>

namespace bonewild {

// The words after the prefix repeat across the lists, so the prefix is what keeps a containment
// test apart: "Mob_Friend_Skeleton" contains neither "Mob_Skeleton" nor "King_Skeleton".
inline constexpr std::array<std::string_view, 3> kFriendTypes = {
    "Mob_Friend_Rabbit", "Mob_Friend_Devil", "Mob_Friend_Skeleton"};

// No name in the three lists is contained in another, so an instance name that starts with one
// type name matches that type alone; "Mob_WhiteBear" does not contain "Mob_Bear". A new entry such
// as "Mob_Human" would break this by matching five types. Keep the array size equal to the number
// of names: a spare element would be an empty text, which every name contains.
inline constexpr std::array<std::string_view, 26> kCreatureTypes = {"Mob_Chick",
                                                                    "Mob_Pig",
                                                                    "Mob_Monkey",
                                                                    "Mob_Boar",
                                                                    "Mob_Lizard",
                                                                    "Mob_Deer",
                                                                    "Mob_Kangaroo",
                                                                    "Mob_Human_Drunkard",
                                                                    "Mob_Human_Gang",
                                                                    "Mob_Human_Hitgirl",
                                                                    "Mob_Human_Armor_Sword",
                                                                    "Mob_Human_Armor_BowAndArrow",
                                                                    "Mob_Dog",
                                                                    "Mob_Bear",
                                                                    "Mob_WhiteBear",
                                                                    "Mob_Tiger",
                                                                    "Mob_Walrus",
                                                                    "Mob_Penguin",
                                                                    "Mob_Zombie",
                                                                    "Mob_Lion",
                                                                    "Mob_Scorpion",
                                                                    "Mob_Wolf",
                                                                    "Mob_Crocodile",
                                                                    "Mob_Skeleton",
                                                                    "Mob_Velocirapter",
                                                                    "Mob_Triceratops"};

// The kings in kWorldCatalogue are spelled as here and come in the same order; King_Chest belongs
// to no world there.
inline constexpr std::array<std::string_view, 17> kKingTypes = {
    "King_Grandpa",  "King_Gorilla",      "King_Rabbit", "King_Cat",   "King_Wolf",
    "King_Princess", "King_Spider",       "King_Dragon", "King_Santa", "King_Zombie",
    "King_Knight",   "King_Sun",          "King_Giant",  "King_Devil", "King_Skeleton",
    "King_Chest",    "King_Brachiosaurus"};

// Friends, then creatures, then kings: every type with a row in the stat tables.
template <class F>
void for_each_fighter_type(F&& f) {
    // `f` is called by its name and not forwarded, because one callable serves all 46 calls and
    // keeps its state between them.
    for (auto t : kFriendTypes) f(t);
    // Each `t` is a view of a string literal, so `f` may keep it after the call.
    for (auto t : kCreatureTypes) f(t);
    // Whatever `f` returns is ignored, so it cannot end the walk early.
    for (auto t : kKingTypes) f(t);
}

}  // namespace bonewild
