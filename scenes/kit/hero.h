// What the world, the scenery and the HUD ask of the hero, whatever class plays it: its kill
// event (counted by the world), going idle (the house gate stops it), deriving its combat
// values again (after a level-up), wearing what the equipment panel wrote into the record, and
// the strike it shows when the skull power fires.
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
    // Wears the record's `equip_item` / `equip_skull` (its picture and values), or takes it off
    // and clears it from the record.
    virtual void _equip_item() {}
    virtual void _equip_skull() {}
    virtual void _unequip_item() {}
    virtual void _unequip_skull() {}
    // Plays its attack clip from the beginning, then stands or walks on.
    virtual void _play_attack() {}
};

}  // namespace bonewild
