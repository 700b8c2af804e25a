// What a fight does that the screen may show: raised where the game already does it (a blow
// or a missile lowers hit points, experience or bones are won, the worn weapon breaks) and
// heard by the world's feedback layer. Nothing of the game listens, so a run plays the same
// with or without a listener.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/signal.h"

namespace platform {
class Node;
}

namespace bonewild {

struct FightEvents {
    // `victim` lost this many hit points (a creature's, a king's, a friend's or the hero's).
    platform::Signal<platform::Node&, std::int64_t> hurt;
    platform::Signal<std::int64_t> xp_won;
    platform::Signal<std::int64_t> bones_won;
    // The worn weapon broke; the record's name of the piece ("Item_Club_957_1000").
    platform::Signal<const std::string&> weapon_broke;
};

}  // namespace bonewild
