// The sound bank: short synthesised effects, one per player of the game's sound bank, written
// as 16-bit mono WAV files, peak-normalised to the same level.
#include "tools/assetgen/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/wav.h"

namespace assetgen {

namespace {

constexpr int kRate = kSampleRate;
constexpr double kPeak = 0.7;  // every sound peaks here (about -3 dB)
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<double>;

// Truncates, so 0.045 s gives 992 samples, not 992.25. An end and a start given as the same time
// land on the same sample.
int samples(double seconds) {
    return int(seconds * kRate);
}

// Twelve steps double the frequency, so note(3) is about 523 Hz and note(-12) is 220 Hz.
double note(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// Oscillators on a running phase (0..1).
double sine(double ph) {
    return std::sin(2 * kPi * ph);
}
// `duty` is the share of the cycle spent at +1. The phase must not be negative, because fmod keeps
// the sign of its argument.
double square(double ph, double duty = 0.5) {
    return std::fmod(ph, 1.0) < duty ? 1.0 : -1.0;
}
double triangle(double ph) {
    const double f = std::fmod(ph, 1.0);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}
double saw(double ph) {
    return 2 * std::fmod(ph, 1.0) - 1;
}

// Adds a tone whose frequency and loudness follow functions of time (seconds from its start).
void add_tone(Wave& w, double start, double length, const std::function<double(double)>& freq,
              const std::function<double(double)>& amp, double (*osc)(double)) {
    const int s0 = samples(start), n = samples(length);
    // The buffer only grows, and new samples are zero, so tones can be added in any order and can
    // overlap. Their sum may pass 1; write_sound scales it later.
    if (int(w.size()) < s0 + n) w.resize(std::size_t(s0 + n), 0.0);
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Summing the frequency keeps the wave continuous while the pitch moves. With freq(t) * t
        // as the phase, 2200 - 20000 t would sound at 400 Hz after 0.045 s instead of 1300 Hz.
        ph += freq(t) / kRate;
        w[std::size_t(s0 + i)] += osc(ph) * amp(t);
    }
}

// add_tone takes a plain pointer to a one-argument function, and a default argument is not part of
// a function's type, so square needs these wrappers.
double pulse_osc(double ph) {
    return square(ph, 0.25);
}
double square_osc(double ph) {
    return square(ph);
}

// Noise through a low-pass whose cut-off (Hz) follows a function of time.
void add_noise(Wave& w, double start, double length, const std::function<double(double)>& cutoff,
               const std::function<double(double)>& amp, std::uint64_t seed, bool band = false) {
    // The calls in this file pass different seeds, 11 to 26, so no two noise layers start their
    // Dice alike.
    Dice dice(seed);
    const int s0 = samples(start), n = samples(length);
    if (int(w.size()) < s0 + n) w.resize(std::size_t(s0 + n), 0.0);
    double lp = 0, lp2 = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // Coefficient of a one-pole low-pass. It lies between 0 and 1 for a positive cut-off, so
        // the filter cannot overshoot; 6000 Hz gives about 0.82.
        const double a = 1 - std::exp(-2 * kPi * cutoff(t) / kRate);
        lp += a * (dice.range(-1, 1) - lp);
        lp2 += a * (lp - lp2);
        // Both stages settle on the same value for a steady input, so their difference cancels
        // slow content and leaves a band around the cut-off. The factor 2.5 raises the level of
        // what is left.
        const double v = band ? (lp - lp2) * 2.5 : lp2;
        w[std::size_t(s0 + i)] += v * amp(t);
    }
}

// Falls to about 37% after 1 / rate seconds, so decay(90) needs 11 ms. It does not reach zero, so
// a sound that ends on it relies on the fade in write_sound.
std::function<double(double)> decay(double rate) {
    return [rate](double t) { return std::exp(-t * rate); };
}
std::function<double(double)> constant(double v) {
    return [v](double) { return v; };
}
std::function<double(double)> env(double attack, double length) {
    return [attack, length](double t) {
        if (t < attack) return t / attack;
        // A straight fall to 0 at `length`: env(0.05, 0.7) is 0.5 at 0.375 s. The outer max holds
        // 0 past the end, and the inner one avoids dividing by zero when attack equals length.
        return std::max(0.0, 1 - (t - attack) / std::max(1e-6, length - attack));
    };
}

// A run of notes, each `dur` long, as a chiptune voice.
void add_notes(Wave& w, double start, const std::vector<int>& notes, double dur,
               double (*osc)(double), double gain = 1.0, double last_hold = 1.0) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        // The 5% gap separates the notes, while the last may ring on. In get, notes of 0.08 s
        // become 0.076 s and then 0.176 s.
        const double len = last ? dur * last_hold : dur * 0.95;
        const double f = note(notes[i]);
        // A 4 ms rise avoids a click at the start, and the fall reaches 0 at this note's own
        // `len`, so a held last note fades more slowly.
        add_tone(
            w, start + double(i) * dur, len, constant(f),
            [len, gain](double t) { return gain * std::min(1.0, t / 0.004) * (1 - t / len); }, osc);
    }
}

Wave click() {
    Wave w;
    add_tone(
        w, 0, 0.045, [](double t) { return 2200 - t * 20000; }, decay(90), sine);
    add_noise(w, 0, 0.012, constant(6000), decay(300), 11);
    return w;
}

Wave coin() {
    Wave w;
    add_tone(w, 0, 0.07, constant(note(14)), constant(0.8), pulse_osc);
    add_tone(w, 0.07, 0.35, constant(note(19)), decay(9), pulse_osc);
    return w;
}

Wave startup() {
    Wave w;
    add_notes(w, 0, {3, 7, 10, 15, 19, 22, 27}, 0.07, square_osc, 0.8, 3.0);
    add_tone(
        w, 0, 0.7, [](double t) { return 110 + t * 200; }, env(0.05, 0.7), triangle);
    return w;
}

Wave spawn() {
    Wave w;
    add_tone(
        w, 0, 0.16, [](double t) { return 260 + t * 5000; }, env(0.01, 0.16), sine);
    add_noise(w, 0, 0.08, constant(2500), decay(40), 12);
    return w;
}

Wave attack_1() {
    Wave w;
    add_tone(
        w, 0, 0.16, [](double t) { return 160 - t * 500; }, decay(28), sine);
    add_noise(w, 0, 0.09, constant(1800), decay(45), 13);
    return w;
}

Wave attack_knife() {
    Wave w;
    add_noise(
        w, 0, 0.12, [](double t) { return 3000 + t * 40000; }, env(0.02, 0.12), 14, true);
    add_tone(w, 0.05, 0.18, constant(3150), decay(30), sine);
    add_tone(w, 0.05, 0.18, constant(4730), decay(40), sine);
    return w;
}

Wave attack_arrow() {
    Wave w;
    add_tone(
        w, 0, 0.22, [](double t) { return 330 - t * 400; }, decay(18), triangle);
    add_noise(
        w, 0.02, 0.16, [](double t) { return 5000 - t * 20000; }, env(0.02, 0.16), 15, true);
    return w;
}

Wave attack_gun() {
    Wave w;
    add_noise(w, 0, 0.18, constant(7000), decay(35), 16);
    add_tone(
        w, 0, 0.14, [](double t) { return 140 - t * 400; }, decay(30), sine);
    return w;
}

Wave attack_explosion() {
    Wave w;
    add_noise(
        w, 0, 0.9, [](double t) { return 1600 * std::exp(-t * 3) + 150; }, decay(4.5), 17);
    add_tone(
        w, 0, 0.6, [](double t) { return 70 - t * 50; }, decay(6), sine);
    return w;
}

Wave attack_wave() {
    Wave w;
    // Half a sine cycle: the cut-off climbs from 300 Hz to 2100 Hz at the middle and comes back.
    add_noise(
        w, 0, 0.7, [](double t) { return 300 + 1800 * std::sin(kPi * t / 0.7); }, env(0.25, 0.7),
        18);
    add_tone(
        w, 0, 0.7, [](double t) { return 90 + 40 * std::sin(2 * kPi * t * 2); }, env(0.2, 0.7),
        sine);
    return w;
}

Wave attack_star() {
    Wave w;
    const int notes[] = {27, 31, 34, 39, 36};
    // Starts are 55 ms apart and a note lasts 220 ms, so up to four sound together.
    for (int i = 0; i < 5; ++i)
        add_tone(w, i * 0.055, 0.22, constant(note(notes[i])), decay(16), sine);
    return w;
}

Wave attack_slash() {
    Wave w;
    add_noise(
        w, 0, 0.2, [](double t) { return 600 + t * 25000; }, env(0.05, 0.2), 19, true);
    return w;
}

Wave attack_wolf_slash() {
    Wave w;
    add_noise(
        w, 0, 0.16, [](double t) { return 500 + t * 20000; }, env(0.04, 0.16), 20, true);
    add_noise(
        w, 0.14, 0.18, [](double t) { return 400 + t * 16000; }, env(0.04, 0.18), 21, true);
    add_tone(
        w, 0, 0.36, [](double t) { return 95 + 25 * std::sin(2 * kPi * 30 * t); }, env(0.03, 0.36),
        saw);
    return w;
}

Wave attack_flame() {
    Wave w;
    add_noise(
        w, 0, 0.65, [](double t) { return 900 + 500 * std::sin(2 * kPi * 7 * t); }, env(0.08, 0.65),
        22);
    add_noise(
        w, 0, 0.65, constant(5000), [](double t) { return 0.25 * (1 - t / 0.65); }, 23, true);
    return w;
}

Wave attack_thunder() {
    Wave w;
    add_noise(w, 0, 0.08, constant(9000), decay(40), 24);
    add_noise(
        w, 0.04, 1.0, [](double t) { return 700 * std::exp(-t * 2) + 120; }, decay(3.5), 25);
    return w;
}

Wave attack_beam() {
    Wave w;
    add_tone(
        w, 0, 0.3, [](double t) { return 1800 * std::exp(-t * 7) + 200; }, env(0.005, 0.3),
        pulse_osc);
    return w;
}

Wave attack_cosmos() {
    Wave w;
    for (int k : {0, 4, 7, 12})
        add_tone(
            w, 0, 0.9,
            [k](double t) {
                // A 6 Hz vibrato of 1% on top of a glide that has raised the voice by 36% at 0.9
                // s.
                return note(k + 3) * (1 + 0.01 * std::sin(2 * kPi * 6 * t)) * (1 + t * 0.4);
            },
            env(0.15, 0.9), sine);
    add_noise(
        w, 0, 0.9, constant(9000), [](double t) { return 0.15 * (1 - t / 0.9); }, 26, true);
    return w;
}

Wave attack_smile() {
    Wave w;
    add_tone(
        w, 0, 0.2, [](double t) { return 400 + 300 * t / 0.2 + 40 * std::sin(2 * kPi * 25 * t); },
        env(0.01, 0.2), triangle);
    add_tone(
        w, 0.18, 0.25,
        [](double t) { return 600 + 400 * t / 0.25 + 40 * std::sin(2 * kPi * 25 * t); },
        env(0.01, 0.25), triangle);
    return w;
}

Wave get() {
    Wave w;
    add_notes(w, 0, {19, 24}, 0.08, pulse_osc, 0.8, 2.2);
    return w;
}

Wave congrats() {
    Wave w;
    // Four notes of 0.11 s end at 0.44 s, where the chord below starts.
    add_notes(w, 0, {-2, 3, 7, 10}, 0.11, square_osc, 0.7);
    add_tone(w, 0.44, 0.8, constant(note(15)), env(0.01, 0.8), square_osc);
    add_tone(w, 0.44, 0.8, constant(note(10)), env(0.01, 0.8), triangle);
    add_tone(w, 0.44, 0.8, constant(note(6) / 2), env(0.01, 0.8), triangle);
    return w;
}

Wave warning() {
    Wave w;
    for (int i = 0; i < 6; ++i) {
        const double f = i % 2 ? 660 : 880;
        // The loudness drops to 0 at 0.14 s and the next tone starts at 0.17 s, which leaves 30 ms
        // of silence.
        add_tone(
            w, i * 0.17, 0.16, constant(f), [](double t) { return t < 0.14 ? 0.8 : 0.0; },
            square_osc);
    }
    return w;
}

Wave game_over() {
    Wave w;
    add_notes(w, 0, {-2, -3, -4, -5}, 0.22, triangle, 1.0);
    add_notes(w, 0, {-14, -15, -16, -17}, 0.22, pulse_osc, 0.35);
    add_tone(
        w, 0.88, 0.9, [](double t) { return note(-9) * (1 - 0.05 * t); }, env(0.02, 0.9), triangle);
    add_tone(
        w, 0.88, 0.9, [](double t) { return note(-21) * (1 - 0.05 * t); }, env(0.02, 0.9),
        pulse_osc);
    return w;
}

// Short fades so that no sound starts or ends with a click, then the common peak.
bool write_sound(const std::string& path, Wave w) {
    // Normally 66 samples. The quarter limit keeps the two fades apart in a very short wave, and
    // an empty wave gets a fade of 0, so w.size() - 1 is not evaluated.
    const std::size_t fade = std::min<std::size_t>(w.size() / 4, std::size_t(samples(0.003)));
    for (std::size_t i = 0; i < fade; ++i) {
        w[i] *= double(i) / double(fade);
        w[w.size() - 1 - i] *= double(i) / double(fade);
    }
    // Measured after the fades, so they cannot lower the final peak. A peak of 2 gives a gain of
    // 0.35; a silent or empty wave gets 0 instead of a division by zero.
    double peak = 0;
    for (double v : w) peak = std::max(peak, std::abs(v));
    return write_wav(path, w, peak > 0 ? kPeak / peak : 0);
}

}  // namespace

int write_sounds(const std::string& dir) {
    struct Entry {
        const char* name;
        Wave (*make)();
    };
    const Entry bank[] = {
        {"Sound_Click_1", click},
        {"Sound_Coin", coin},
        {"Sound_Startup", startup},
        {"Sound_Spawn", spawn},
        {"Sound_Attack_1", attack_1},
        {"Sound_Attack_Knife", attack_knife},
        {"Sound_Attack_Arrow", attack_arrow},
        {"Sound_Attack_Gun", attack_gun},
        {"Sound_Attack_Explosion", attack_explosion},
        {"Sound_Attack_Wave", attack_wave},
        {"Sound_Attack_Star", attack_star},
        {"Sound_Attack_Slash", attack_slash},
        {"Sound_Attack_WolfSlash", attack_wolf_slash},
        {"Sound_Attack_Flame", attack_flame},
        {"Sound_Attack_Thunder", attack_thunder},
        {"Sound_Attack_Beam", attack_beam},
        {"Sound_Attack_Cosmos", attack_cosmos},
        {"Sound_Attack_Smile", attack_smile},
        {"Sound_Get", get},
        {"Sound_Congrats", congrats},
        {"Sound_Warning", warning},
        {"Sound_GameOver", game_over},
    };
    int written = 0;
    for (const Entry& e : bank) {
        const std::string path = dir + "/" + e.name + ".wav";
        // Stops at the first failure and leaves the files already written in place. A missing
        // `dir` ends up here too, as opening a file does not create folders.
        if (!write_sound(path, e.make())) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return -1;
        }
        ++written;
    }
    return written;
}

}  // namespace assetgen
