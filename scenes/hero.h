// What the world and the scenery ask of the hero, whatever class plays it: its kill event
// (counted by the world), going idle (the house gate stops it) and recomputing its values.
#pragma once

#include "platform/core/signal.h"

namespace bonewild {

class Hero {
  public:
    virtual ~Hero() = default;
    // A kill of the hero's side.
    platform::Signal<> signal_kill;
    // Stops where it stands and forgets its walk target.
    virtual void _idle() = 0;
    // Recomputes the combat values (after a level-up, say).
    virtual void _set_params() {}
};

}  // namespace bonewild
