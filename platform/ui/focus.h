// The focus: which button a keyboard or game controller would press. It moves between the
// buttons that a touch could reach now, so that an open popup (whose dim background covers
// everything beneath) holds it inside itself without being told.
//
// - A service node: it hears the actions nobody on the screen took (it comes first in tree
//   order, so it is asked last) and runs while the tree is paused.
// - Up, Down, Left and Right move it to the nearest button that way; Next and Previous go
//   through the buttons in tree order, round. Confirm presses the focused button, as a touch
//   on it would. Back closes the topmost open popup as its own close control does
//   (`Popup::close`); with none open it presses the screen's own Back (the screen's
//   `back_control`), if it has one. A Pause that reaches it counts as a Back.
// - It shows from the first action it hears and from any Back (the next thing the player
//   wants is in what Back opened or uncovered), and hides at the next touch. An action that
//   finds it hidden, or on a button that went away or was covered, only places it on the first
//   button. While it shows, a focus that went away moves to the first button within the frame
//   (a popup that opens takes it).
// - A button counts as reachable when a touch on its centre would reach it and it is not inert
//   (a locked slot): the focus never stops where a press does nothing.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/node.h"
#include "platform/render/canvas.h"
#include "platform/ui/button.h"

namespace platform {

class Popup;

class FocusNavigator : public Node {
  public:
    static constexpr Color kHighlight{255, 222, 64, 255};

    FocusNavigator();

    // The focused button, or null.
    Button* focused() const { return focused_.get(); }
    // Whether the player sees it (a frame around the focused button).
    bool shown() const { return shown_ && focused_.get(); }
    // Hides it until the next action, as a touch does (the hero walking by keys, say).
    void hide() { shown_ = false; }

    // The frame around the focused button, drawn over everything else.
    void draw_highlight(Canvas& canvas) const;

    // The buttons that a touch reaches now below `screen`, in tree order.
    static std::vector<Button*> reachable_buttons(Node& screen);

  protected:
    void ready() override;
    void update(double dt) override;
    bool input(const InputEvent& ev) override;

  private:
    void heard(const InputEvent& ev);
    bool usable(Button* b) const;
    // The first reachable button of the screen, or none.
    void focus_first();
    void move_toward(Vec2 direction);
    void step(int by);
    bool back();

    Handle<Button> focused_;
    bool shown_ = false;
    bool shown_before_ = false;  // as the action being heard found it
    bool seek_ = false;          // look for a button at the next update
    bool had_focus_ = false;     // a button was focused at the last update
};

// The topmost open popup below `top` (last in tree order), or null.
Popup* top_open_popup(Node& top);

}  // namespace platform
