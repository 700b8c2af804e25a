// Sound through SDL2_mixer: one mixer channel per sound, so that starting a sound stops the
// instance already playing. Sound "Sound_Click_1" is the file sounds/Sound_Click_1.wav of the
// asset directory. Without an audio device (no sound card, CI) it says so once and is silent.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/core/audio.h"

struct Mix_Chunk;

namespace platform {

class Log;

class SdlAudio : public Audio {
  public:
    SdlAudio(Log& log, std::filesystem::path asset_dir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether a device is open (else every call is silent).
    bool available() const { return open_; }

    void play(const std::string& sound) override;
    void stop(const std::string& sound) override;
    bool is_playing(const std::string& sound) const override;
    void set_volumes(double music, double effects) override;
    // Holds every sound while the game stands still (the window minimised or left).
    void set_paused(bool paused);

  private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // null: the file could not be loaded (logged once)
        int channel = -1;
    };
    Sound* sound(const std::string& name);

    Log& log_;
    std::filesystem::path dir_;
    bool open_ = false;
    int channels_ = 0;
    int effects_volume_ = 128;  // MIX_MAX_VOLUME
    std::unordered_map<std::string, Sound> sounds_;
};

}  // namespace platform
