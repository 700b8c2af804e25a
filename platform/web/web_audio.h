// Sound through the page's Web Audio: one voice per sound (starting a sound restarts it), the
// music looping behind them with a short fade between tracks. Browsers let sound start only
// after a touch or a key, so the page wakes the audio on the first one; a browser with no Web
// Audio leaves the game silent, said once in the log.
#pragma once

#include <string>

#include "platform/core/audio.h"

namespace platform {

class Log;

class WebAudio : public Audio {
  public:
    explicit WebAudio(Log& log);
    void play(const std::string& sound) override;
    void stop(const std::string& sound) override;
    bool is_playing(const std::string& sound) const override;
    void play_music(const std::string& track) override;
    void pause_music(bool paused) override;
    void set_volumes(double music, double effects) override;
    // Everything stands still while the page is hidden.
    void set_paused(bool paused);

  private:
    bool open_ = false;
    std::string track_;
};

}  // namespace platform
