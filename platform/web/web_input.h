// The browser's keys and pointers as the game sees them, the same InputEvents as the desktop
// gives: keys by their place on the keyboard (KeyboardEvent.code) to actions and the held
// direction, by the desktop's table (arrows and W A S D, Enter and Space, Escape and
// Backspace, Tab and Shift+Tab, P); a press of the first finger or the left mouse button to a
// touch at logical coordinates, none in the letterbox bars. Plain C++, so that the native
// tests check it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/input.h"
#include "platform/render/canvas_viewport.h"

namespace platform {

class WebKeys {
  public:
    // A key going down (`repeat` when the keyboard repeats it) or up; events appended to out.
    void key(std::string_view code, bool down, bool repeat, bool shift,
             std::vector<InputEvent>& out);
    // Lets go of every key (the page lost the keyboard or was hidden).
    void release_all(std::vector<InputEvent>& out);
    Vec2 held() const { return sent_; }

  private:
    void update_move(std::vector<InputEvent>& out);
    int held_[4] = {};  // keys holding Up, Down, Left, Right
    std::vector<std::string_view> down_;
    Vec2 sent_;
};

// A press at `at` on a canvas of `size` (both in CSS pixels); nothing in the bars.
std::optional<InputEvent> web_touch(Vec2 at, Vec2 size, Vec2 logical = kLogicalSize);

}  // namespace platform
