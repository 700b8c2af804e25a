// The keyboard and game controllers as the game sees them: each key or button press is an
// action (platform/core/input.h), and the direction keys, the controller's pad and its left
// stick together give the direction the player holds. The mapping is two tables in the source,
// one row a key or button:
//
//   arrows, W A S D (by their place on the keyboard)  Up, Down, Left, Right; and held direction
//   Enter, keypad Enter, Space                        Confirm
//   Escape, Backspace                                  Back
//   Tab (with Shift: Previous)                         Next
//   P                                                  Pause
//   controller pad                                     Up, Down, Left, Right; and held direction
//   controller A / B, Back / Start                     Confirm / Back / Pause
//   controller shoulders (left, right)                 Previous, Next
//   controller left stick                              held direction; a push is a focus move
//
// A held direction key repeats its focus move at the keyboard's own rate; Confirm and Back do
// not repeat. The stick counts past a quarter of its way, in one of 16 directions; pushed
// past half its way along one axis it moves the focus once. Directions are kept to
// thousandths (kMoveSteps), so that a record writes them exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/input.h"

union SDL_Event;

namespace platform {

class SdlControls {
  public:
    // The game's input events for one SDL event (none for events that are not keys or
    // controller buttons and axes), appended to `out`.
    void handle(const SDL_Event& e, std::vector<InputEvent>& out);
    // Lets go of everything held (the window lost the focus, a controller went away).
    void release_all(std::vector<InputEvent>& out);

    // The direction held now.
    Vec2 held() const { return sent_; }

  private:
    enum Dir { kUp, kDown, kLeft, kRight, kDirs };
    void update_move(std::vector<InputEvent>& out);
    void stick_moved(std::vector<InputEvent>& out);

    // How many keys and pad buttons hold each direction.
    int held_[kDirs] = {};
    // Which keys and pad buttons are down now (so that a release counts once).
    std::vector<int> down_keys_, down_buttons_;
    double stick_x_ = 0, stick_y_ = 0;  // -1 .. 1
    int stick_push_ = -1;               // the direction the stick pushes the focus, or -1
    Vec2 sent_;
};

}  // namespace platform
