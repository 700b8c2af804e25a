// Audio: one channel per sound, so that starting a sound restarts it.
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
    // The loudness of the music and of the effects, each 0 (silent) to 1 (full).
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

  private:
    std::vector<std::string> started_;
    std::string playing_;
    double music_volume_ = 1, effects_volume_ = 1;
};

}  // namespace platform
