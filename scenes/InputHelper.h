// The world's touch catcher: a layer over the whole world screen, under the HUD (which comes
// after it in the world's layout, so that the HUD's controls hear a touch first). Every press
// on it, not a release or a drag, raises `move_player` with the touch's screen point; the hero
// walks there.
#pragma once

#include <string>

#include "platform/core/signal.h"
#include "platform/ui/control.h"

namespace bonewild {

class InputHelper : public platform::Control {
  public:
    explicit InputHelper(std::string name = "InputHelper");

    platform::Signal<platform::Vec2> move_player;
};

}  // namespace bonewild
