// What the autoplay chooses at home and on the map, from the progress record alone: the weapon
// to buy, the weapon and the skull to wear, and the world to enter next. Kept apart from the
// presses so that each choice can be checked on a record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "globals/user_data.h"

namespace bonewild {

struct WorldRow;

// The catalogue index of the best kind among the pieces owned (the furthest down the
// catalogue, the dearest), or -1.
int best_owned_kind(const UserData& d);
// The best kind the shop sells at this level that the bones pay for, keeping `reserve` bones
// (the next toll), and that beats the best kind owned; or -1.
int kind_to_buy(const UserData& d, std::int64_t reserve);
// The owned skull that makes the hero hit hardest over time with what it wields (attack over
// the attack period, the move speed breaking ties), or empty when none is owned.
std::string best_skull(const UserData& d);
// Whether the record owns the skull.
bool owns_skull(const UserData& d, std::string_view skull);
// The first world of the map whose king the record has not beaten and whose level it has
// (the toll aside), or null when every such king is beaten.
const WorldRow* next_king_world(const UserData& d);
// The world to enter: the next king's when its toll is paid; else the hardest world it may
// enter whose king is beaten (to earn the toll); null when none may be entered.
const WorldRow* world_to_enter(const UserData& d);
// The catalogue row of a world's screen ("World_Jungle"), or null.
const WorldRow* row_of_screen(std::string_view screen);
// The catalogue index of a piece's kind ("Item_Club_3"), or -1.
int kind_of_piece(std::string_view piece);

}  // namespace bonewild
