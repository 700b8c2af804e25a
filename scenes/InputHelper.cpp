/*
 * Covers the whole logical screen and passes each `gui_input` point on, unchanged, through
 * `move_player`.
 */
#include "scenes/InputHelper.h"

#include "platform/render/canvas_viewport.h"

namespace bonewild {

InputHelper::InputHelper(std::string name) : Control(std::move(name)) {
    set_size(platform::kLogicalSize);
    gui_input.connect(this, [this](platform::Vec2 at) { move_player.emit(at); });
}

}  // namespace bonewild
