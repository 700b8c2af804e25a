// A popup: a panel shown over the screen together with its dim full-screen background, an
// element of its own (usually the sibling just before it) that takes touches, so that nothing
// beneath an open popup hears them. Popups and their backgrounds keep running while the tree
// is paused.
//
// `hidden` is raised whenever an open popup stops being shown, whatever the cause: hide(),
// its own visibility turned off, its background or an enclosing element hidden. Hiding either
// the popup or its background hides both. Leaving the tree with the screen raises nothing.
//
// Its owner names the control that closes it (`set_back_control`: its cancel or close button,
// or its dim area); `close()`, as the keyboard's Back does, presses that control, so that the
// popup closes the way a touch closes it.
#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/ui/control.h"

namespace platform {

class Popup : public Control {
  public:
    explicit Popup(std::string name = "Popup");

    // The dim background shown and hidden with the popup (null for none). It is switched to
    // keep running while the tree is paused.
    void set_background(Control* bg);
    Control* background() const { return background_.get(); }

    // Shows the background and the popup ("pops it up").
    void popup();
    // Hides the popup and its background; raises `hidden` if it was showing.
    void hide();
    // Closes it as the player would: presses its back control, or with none only hides it.
    void close();
    // Shown on screen: visible, with every enclosing element visible.
    bool is_open() const { return visible_in_tree(); }

    Signal<> hidden;

    // Notices a change of visibility made by other means (a hidden background, say) and
    // raises `hidden` for it. Runs every frame; the popup's own calls run it at once.
    void sync();

  protected:
    void ready() override;
    void update(double dt) override;

  private:
    Handle<Control> background_;
    bool open_ = false;
};

}  // namespace platform
