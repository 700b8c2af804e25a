/*
 * Connects the two title buttons to handlers that play the click and then ask the tree for the
 * next screen by name.
 */
#include "scenes/Start.h"

#include "globals/game_context.h"

namespace bonewild {

Start::Start() : platform::Control("Start") {
    set_takes_touches(false);
}

void Start::bind(platform::UiBinder& ui) {
    // A button the layout lacks is passed over, so the other one still gets its handler.
    if (auto* b = ui.get<platform::Button>("Start"))
        b->gui_input.connect(this, [this](platform::Vec2) { _on_Start_gui_input(); });
    if (auto* b = ui.get<platform::Button>("Option"))
        b->gui_input.connect(this, [this](platform::Vec2) { _on_Option_gui_input(); });
}

// Whatever the progress, Start always enters the home world.
void Start::_on_Start_gui_input() {
    game(*this).global().sound_click_1->play();
    tree()->change_screen("World_Home");
}

void Start::_on_Option_gui_input() {
    game(*this).global().sound_click_1->play();
    tree()->change_screen("Option");
}

}  // namespace bonewild
