/*
 * Runs a fixed pool of particles through timed cycles and draws them as squares or as a picture.
 * Each update first ages and moves the particles already out, then fills pool slots in order for
 * those now due, so a newborn is not moved twice in its first frame. While cycles run on, a slot
 * is refilled one lifetime after its last birth, when its former particle has run out. Positions
 * are relative to the emitter, so moving it carries along the particles already out.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/context.h"

namespace platform {
namespace {

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    // The subtraction is done in int, so a falling channel works; t must stay within 0 to 1 for
    // the result to fit a byte. From 255 to 0 at t = 0.25 gives 191.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

ParticleEmitter::ParticleEmitter(std::string name, ParticleSettings s) : Node(std::move(name)) {
    set_settings(std::move(s));
    set_process(true);
}

void ParticleEmitter::set_settings(ParticleSettings s) {
    s.amount = std::clamp(s.amount, 0, 10000);
    // Written as a negation so that NaN is caught too. A positive lifetime keeps the division in
    // draw() defined and lets the wrap in update() make progress.
    if (!(s.lifetime > 0)) s.lifetime = 0.001;
    s.explosiveness = std::clamp(s.explosiveness, 0.0, 1.0);
    settings_ = std::move(s);
    particles_.assign(static_cast<std::size_t>(settings_.amount), Particle{});
    cycle_time_ = 0;
    next_ = 0;
}

void ParticleEmitter::set_emitting(bool on) {
    if (on && !emitting_) {
        cycle_time_ = 0;
        next_ = 0;
    }
    emitting_ = on;
}

void ParticleEmitter::restart() {
    for (auto& p : particles_) p.alive = false;
    cycle_time_ = 0;
    next_ = 0;
    emitting_ = true;
}

int ParticleEmitter::alive_count() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [](const Particle& p) { return p.alive; }));
}

void ParticleEmitter::ready() {
    rng_ = context().random().make_generator();
}

void ParticleEmitter::emit_one(int slot, double age) {
    const ParticleSettings& s = settings_;
    Particle& p = particles_[static_cast<std::size_t>(slot)];
    const double angle = s.direction.angle() + rng_.randf_range(-s.spread, s.spread);
    const double speed = rng_.randf_range(s.speed_min, s.speed_max);
    p.pos = {rng_.randf_range(-s.emission_extents.x, s.emission_extents.x),
             rng_.randf_range(-s.emission_extents.y, s.emission_extents.y)};
    p.vel = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.alive = true;
    // Born partway through the frame: catch up on the time it has already lived.
    p.pos += p.vel * age;
    p.age = age;
}

void ParticleEmitter::update(double dt) {
    if (dt <= 0 || particles_.empty()) return;
    const ParticleSettings& s = settings_;
    bool had_alive = false;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= s.lifetime) {
            p.alive = false;
            had_alive = true;
            continue;
        }
        p.vel += s.gravity * dt;
        p.pos += p.vel * dt;
        had_alive = true;
    }
    if (emitting_) {
        // Particle k of a cycle is due at k * spacing; the cycle lasts one lifetime.
        const double spacing = s.lifetime * (1 - s.explosiveness) / s.amount;
        double end = cycle_time_ + dt;
        for (;;) {
            if (next_ >= s.amount) {
                if (s.one_shot) {
                    emitting_ = false;
                    break;
                }
                if (end < s.lifetime) break;
                // The overshoot carries into the next cycle: with lifetime 1, an end of 1.05
                // becomes 0.05.
                end -= s.lifetime;
                next_ = 0;
                continue;
            }
            // With amount 4, lifetime 1 and explosiveness 0 the spacing is 0.25: a frame taking
            // the cycle from 0.2 to 0.3 emits particle 1, due at 0.25, already 0.05 old.
            const double due = next_ * spacing;
            if (due >= end) break;
            emit_one(next_, end - due);
            ++next_;
        }
        cycle_time_ = end;
    }
    // had_alive limits the signal to the update in which the last particle expires; later updates
    // find none alive.
    if (!emitting_ && s.one_shot && had_alive && alive_count() == 0) finished.emit();
}

void ParticleEmitter::draw(Canvas& canvas) {
    const ParticleSettings& s = settings_;
    const Vec2 origin = global_position();
    const Vec2 pic = s.texture.empty() ? Vec2{} : canvas.picture_size(s.texture);
    for (const auto& p : particles_) {
        if (!p.alive) continue;
        // A long frame can emit a particle already older than its lifetime, so the fraction is
        // clamped to keep mix() in range.
        const double t = std::clamp(p.age / s.lifetime, 0.0, 1.0);
        const Color c{
            mix(s.color_start.r, s.color_end.r, t), mix(s.color_start.g, s.color_end.g, t),
            mix(s.color_start.b, s.color_end.b, t), mix(s.color_start.a, s.color_end.a, t)};
        const double scale = s.scale_start + (s.scale_end - s.scale_start) * t;
        const Vec2 at = origin + p.pos;
        if (!s.texture.empty()) {
            SpriteParams sp;
            sp.pos = at;
            sp.pivot = pic / 2;
            sp.scale = {scale, scale};
            sp.modulate = c;
            canvas.draw_picture(s.texture, sp);
        } else {
            const double side = s.size * scale;
            canvas.fill_rect({at.x - side / 2, at.y - side / 2, side, side}, c);
        }
    }
}

}  // namespace platform
