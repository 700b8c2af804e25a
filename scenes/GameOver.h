// The game-over screen: the game-over sound, then after 2.4 s the hero's hit points are full
// again (in memory only) and the home world starts. It takes no touches.
#pragma once

#include "platform/core/timer.h"
#include "platform/ui/bind.h"
#include "platform/ui/control.h"

namespace bonewild {

class GameOver : public platform::Control {
  public:
    static constexpr const char* kLayout = "GameOver";
    static constexpr double kWait = 2.4;
    GameOver();
    void bind(platform::UiBinder& ui);

    void _start_timer();
    void _on_Timer_timeout();

  protected:
    void ready() override;

  private:
    platform::Timer* timer_ = nullptr;  // our own layout's element, lives as long as we do
};

}  // namespace bonewild
