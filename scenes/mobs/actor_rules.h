// The words the rule tables of fighters (creatures, friends, kings) are written in: what
// follows the end of a clip or of a wait, and which sound of the sound bank an attack makes.
#pragma once

#include <cstdint>

#include "globals/global.h"

namespace bonewild {

// What an actor does when a clip ends or a wait is up.
enum class Next : std::uint8_t {
    Idle,   // goes idle
    Run,    // runs (again)
    Stand,  // nothing follows: no clip plays until a timer or an attack decides
};

// One of the sound bank's players (`&Global::sound_attack_1`); null: no sound.
using SoundSlot = SoundPlayer* Global::*;

}  // namespace bonewild
