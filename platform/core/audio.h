// Audio: one channel per sound, so that starting a sound restarts it, and one music track
// looping behind them.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Audio {
  public:
    virtual ~Audio() = default;
    // Starts the sound from its beginning, stopping an instance already playing.
    virtual void play(const std::string& sound) = 0;
    virtual void stop(const std::string& sound) = 0;
    virtual bool is_playing(const std::string& sound) const = 0;
    // Game time passing (sounds end by themselves).
    virtual void advance(double /*seconds*/) {}
    // Loops the music track (a file of the music folder), fading over from the one playing;
    // the track already playing goes on undisturbed.
    virtual void play_music(const std::string& /*track*/) {}
    // Holds the music while the game stands still, and lets it go on.
    virtual void pause_music(bool /*paused*/) {}
    // The music's and the effects' loudness, each 0 (silent) to 1 (full).
    virtual void set_volumes(double /*music*/, double /*effects*/) {}
};

// Silent audio that records what was started, for headless runs and tests.
class RecordingAudio : public Audio {
  public:
    void play(const std::string& sound) override {
        started_.push_back(sound);
        playing_ = sound;
    }
    void stop(const std::string& sound) override {
        if (playing_ == sound) playing_.clear();
    }
    bool is_playing(const std::string& sound) const override { return playing_ == sound; }
    const std::vector<std::string>& started() const { return started_; }
    std::size_t count(const std::string& sound) const {
        std::size_t n = 0;
        for (const auto& s : started_) n += s == sound;
        return n;
    }
    void clear() { started_.clear(); }
    void set_volumes(double music, double effects) override {
        music_volume_ = music;
        effects_volume_ = effects;
    }
    double music_volume() const { return music_volume_; }
    double effects_volume() const { return effects_volume_; }

    void play_music(const std::string& track) override {
        if (track == music_) return;
        music_ = track;
        music_started_.push_back(track);
    }
    void pause_music(bool paused) override { music_paused_ = paused; }
    // The track looping now (empty before any), every track started in turn, and whether
    // the music is held.
    const std::string& music() const { return music_; }
    const std::vector<std::string>& music_started() const { return music_started_; }
    bool music_paused() const { return music_paused_; }

  private:
    std::vector<std::string> started_;
    std::string playing_;
    std::string music_;
    std::vector<std::string> music_started_;
    bool music_paused_ = false;
    double music_volume_ = 1, effects_volume_ = 1;
};

}  // namespace platform
