// Sound through SDL2_mixer: one mixer channel per sound, so that starting a sound stops the
// instance already playing. Sound "Sound_Click_1" is the file sounds/Sound_Click_1.wav of the
// asset directory. The music loops through the mixer's music stream: track "Music_Home" is
// music/Music_Home.wav, and a change of track fades the old one out and the new one in.
// Without an audio device (no sound card, CI) it says so once and is silent.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/core/audio.h"

struct Mix_Chunk;
struct _Mix_Music;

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
    // Holds every sound and the music while the window is minimised or left.
    void set_paused(bool paused);

    void play_music(const std::string& track) override;
    void pause_music(bool paused) override;
    void set_volumes(double music, double effects) override;
    // Starts the wanted track once the last one has faded out.
    void advance(double seconds) override;
    // The track heard now (empty while none plays or the last one fades out), and whether
    // the music is held.
    std::string music() const;
    bool music_held() const;

    // A track fades out over this long, and the next fades in over as long.
    static constexpr int kMusicFadeMs = 400;

  private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // null: the file could not be loaded (logged once)
        int channel = -1;
    };
    Sound* sound(const std::string& name);
    struct Track {
        std::string bytes;  // the file, which the mixer streams from while the track plays
        _Mix_Music* music = nullptr;  // null: the file could not be loaded (logged once)
    };
    _Mix_Music* track(const std::string& name);
    void start_wanted_track();
    void hold_music();

    Log& log_;
    std::filesystem::path dir_;
    std::filesystem::path music_dir_;
    bool open_ = false;
    int channels_ = 0;
    int effects_volume_ = 128;  // MIX_MAX_VOLUME
    std::unordered_map<std::string, Sound> sounds_;
    std::unordered_map<std::string, Track> tracks_;
    std::string wanted_track_;  // the screen's track
    std::string mixer_track_;   // the one the mixer plays, empty while it fades out
    bool window_paused_ = false;
    bool music_paused_ = false;
};

}  // namespace platform
