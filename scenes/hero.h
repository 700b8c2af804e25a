// What the world, the scenery and the HUD ask of the hero, whatever class plays it: its kill
// event (counted by the world), going idle (the house gate stops it) and deriving its combat
// values again (after a level-up).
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
    // Derives its combat values again from the record (the HUD asks after a level-up).
    virtual void _set_params() {}
};

}  // namespace bonewild
