// One game sound: a child node of Global, started by name through the audio service.
#pragma once

#include <string>

#include "platform/core/node.h"

namespace platform {
class Context;
}

namespace bonewild {

class SoundPlayer : public platform::Node {
  public:
    SoundPlayer(platform::Context& ctx, std::string name);
    // Starts the sound from its beginning; one already playing starts again, so at most one
    // instance of each sound is heard.
    void play();
    void stop();
    // False again once the sound has finished.
    bool is_playing() const;

  private:
    platform::Context& ctx_;
};

}  // namespace bonewild
