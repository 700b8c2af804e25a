// A simple particle emitter: small squares (or a picture) thrown out in a cone, pulled by
// gravity, fading from one colour to another over their life. Deterministic: its randomness
// comes from the runtime's generators, and particles move with game time only.
#pragma once

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/signal.h"
#include "platform/render/canvas.h"

namespace platform {

struct ParticleSettings {
    int amount = 8;                         // particles per cycle (and at most alive at once)
    double lifetime = 1.0;                  // seconds each particle lives; also the cycle's length
    bool one_shot = false;                  // one cycle, then the emitter stops by itself
    double explosiveness = 0;               // 0: spread evenly over the cycle; 1: all at its start
    Vec2 direction{0, -1};                  // the cone's middle
    double spread = 0.5;                    // the cone's half-angle, radians
    double speed_min = 20, speed_max = 40;  // pixels per second
    Vec2 gravity;                           // pixels per second squared
    Vec2 emission_extents;                  // half-size of the box they start in, about the emitter
    double size = 2;                        // side of a square particle, pixels
    std::string texture;                    // a picture instead of squares, when set
    double scale_start = 1, scale_end = 1;
    Color color_start;
    Color color_end{255, 255, 255, 0};
};

class ParticleEmitter : public Node {
  public:
    explicit ParticleEmitter(std::string name = "Particles", ParticleSettings s = {});

    // New settings clear the particles alive; emitting is kept.
    void set_settings(ParticleSettings s);
    const ParticleSettings& settings() const { return settings_; }

    // Starts or stops emitting; particles already out live on.
    void set_emitting(bool on);
    bool emitting() const { return emitting_; }
    // Clears every particle and starts a fresh cycle.
    void restart();
    int alive_count() const;

    // A one-shot emitter's cycle has ended and its last particle has gone.
    Signal<> finished;

    struct Particle {
        Vec2 pos;  // relative to the emitter
        Vec2 vel;
        double age = 0;
        bool alive = false;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void draw(Canvas& canvas) override;

  protected:
    void ready() override;
    void update(double dt) override;

  private:
    void emit_one(int slot, double age);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Rng rng_;
    bool emitting_ = true;
    double cycle_time_ = 0;
    int next_ = 0;  // the next particle of this cycle to emit
};

}  // namespace platform
