#include "scenes/GameOver.h"

#include "globals/game_context.h"

namespace bonewild {

GameOver::GameOver() : platform::Control("GameOver") {
    set_takes_touches(false);
}

void GameOver::bind(platform::UiBinder& ui) {
    timer_ = ui.get<platform::Timer>("Timer");
    if (timer_) timer_->timeout.connect(this, [this] { _on_Timer_timeout(); });
}

void GameOver::ready() {
    // The hero's death has just played it: it starts again from its beginning.
    game(*this).global().sound_game_over->play();
    _start_timer();
}

void GameOver::_start_timer() {
    timer_->set_one_shot(true);
    timer_->start(kWait);
}

// Not saved: the restored hit points reach the file at the next save moment.
void GameOver::_on_Timer_timeout() {
    auto& data = game(*this).data().userData;
    data.hp = data.max_hp;
    tree()->change_screen("World_Home");
}

}  // namespace bonewild
