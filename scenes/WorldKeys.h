// The keyboard and game controllers in a world. The direction the player holds walks the hero,
// as a stream of touches on the open ground just ahead of it: a new one when the direction
// changes, when the hero has come halfway to the last one or has stopped (a touch on the open
// ground would do the same); letting go stops it. A direction pressed walks here instead of
// moving the focus. Back opens the world's gate popup (the house's in the home world, the way
// home elsewhere), and Pause (P, a controller's Start) the pause menu, unless a popup is open:
// then either is the focus's, which closes it. While a first-game hint shows, confirm closes it
// and does nothing else.
//
// Added to every world by `World::bind`; it stands still with the world, so that under a popup
// or an advert the keys go to the focus.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/core/node.h"

namespace bonewild {

class InputHelper;
class Player;
class World;

class WorldKeys : public platform::Node {
  public:
    // How far ahead of the hero each touch lands (px).
    static constexpr double kAhead = 32;

    explicit WorldKeys(std::string name = "WorldKeys");

    // The gate popup, as Back opens it.
    void _open_gate_popup();

  protected:
    void ready() override;
    void update(double dt) override;
    bool input(const platform::InputEvent& ev) override;

  private:
    World* world() const;

    platform::Handle<Player> hero_;
    platform::Handle<InputHelper> catcher_;  // the world's touch catcher, which the hero hears
    platform::Vec2 walking_;  // the direction of the last touch; zero while not walking
    platform::Vec2 target_;   // the world point of the last touch
};

}  // namespace bonewild
