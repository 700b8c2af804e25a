/*
 * Shows and hides a popup and its background as a pair. popup(), hide() and the update of each
 * frame end in sync(), which compares the visibility now with open_, what it last saw, and raises
 * `hidden` on the change from shown to not shown.
 */
#include "platform/ui/popup.h"

namespace platform {

Popup::Popup(std::string name) : Control(std::move(name)) {
    set_pause_mode(PauseMode::Process);
    set_process(true);
}

void Popup::set_background(Control* bg) {
    background_ = Handle<Control>(bg);
    if (bg && bg->pause_mode() == PauseMode::Inherit) bg->set_pause_mode(PauseMode::Process);
}

void Popup::popup() {
    if (Control* bg = background_.get()) bg->set_visible(true);
    set_visible(true);
    sync();
}

void Popup::hide() {
    set_visible(false);
    if (Control* bg = background_.get()) bg->set_visible(false);
    sync();
}

void Popup::close() {
    if (Control* c = back_control())
        c->press();
    else
        hide();
}

void Popup::sync() {
    Control* bg = background_.get();
    // The pair is shown and hidden together: a hidden background takes the popup with it.
    if (bg && !bg->visible()) set_visible(false);
    bool now = visible_in_tree();
    if (open_ && !now) {
        // Cleared before the signal, so a handler that calls hide() or sync() doesn't raise it
        // again.
        open_ = false;
        if (bg && bg->visible()) bg->set_visible(false);
        hidden.emit();
        return;
    }
    open_ = now;
}

void Popup::ready() {
    if (Control* bg = background_.get(); bg && !visible()) bg->set_visible(false);
    open_ = visible_in_tree();
}

void Popup::update(double) {
    sync();
}

}  // namespace platform
