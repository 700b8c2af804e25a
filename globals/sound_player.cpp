#include "globals/sound_player.h"

#include "platform/core/context.h"

namespace bonewild {

SoundPlayer::SoundPlayer(platform::Context& ctx, std::string name)
    : Node(std::move(name)), ctx_(ctx) {}

// The audio service knows each sound by its player's node name.
void SoundPlayer::play() {
    ctx_.audio().play(name());
}
void SoundPlayer::stop() {
    ctx_.audio().stop(name());
}
bool SoundPlayer::is_playing() const {
    return ctx_.audio().is_playing(name());
}

}  // namespace bonewild
