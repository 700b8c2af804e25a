// A control whose colour factors follow the clip it plays, as the clip file describes it (the
// king-is-coming warning blinks): the clips of the control's name in blueprints/clips.json,
// played by its child "AnimationPlayer".
#pragma once

#include <map>
#include <string>

#include "platform/core/clip_player.h"
#include "platform/render/clip_look.h"
#include "platform/ui/control.h"

namespace bonewild {

class AnimatedControl : public platform::Control {
  public:
    // Takes the clips of `name`'s entry in the book (none when it has no entry). Lets touches
    // through: it shows, it is not pressed.
    AnimatedControl(std::string name, const platform::ClipBook& book);

    platform::ClipPlayer& clips() { return *player_; }

  protected:
    // Tints the control as the playing clip's look says at this moment; stopped, untinted.
    void update(double dt) override;

  private:
    std::map<std::string, platform::ClipDef> looks_;
    platform::ClipPlayer* player_ = nullptr;  // our own child
};

}  // namespace bonewild
