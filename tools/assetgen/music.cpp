// The music: eight bars of chiptune per track (a pulse lead, a triangle bass, noise drums and,
// for some, a soft square rolling the chord), rendered as a loop so that the last sample runs
// into the first as any two neighbours do. The melody is drawn from seeded dice over the
// chord's notes: the same track comes out every time. Tracks peak well under the effects, so
// that the music sits behind the blows.
#include "tools/assetgen/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/wav.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMusicPeak = 0.3;  // the effects peak at 0.7
constexpr int kBars = 8;
constexpr int kSteps = 16;  // sixteenth notes in a bar

using Osc = std::function<double(double)>;

// A loop being rendered: every index wraps, so a note still ringing at the end sounds at the
// start, and the seam is like any other point of the track.
class Loop {
  public:
    explicit Loop(std::size_t n) : w_(n, 0.0) {}
    void add(std::size_t at, double v) { w_[at % w_.size()] += v; }
    std::size_t size() const { return w_.size(); }
    std::vector<double>& wave() { return w_; }

  private:
    std::vector<double> w_;
};

double hz(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// Zero-mean oscillators on a running phase, so that a note's start is only its attack.
Osc pulse(double duty) {
    return [duty](double ph) { return (std::fmod(ph, 1.0) < duty ? 1.0 : -1.0) - (2 * duty - 1); };
}
double triangle(double ph) {
    const double f = std::fmod(ph, 1.0);
    return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}

// A note: a 5 ms attack, a fall towards `sustain`, and a 20 ms release after `length`, so that
// it neither starts nor ends with a click.
void add_note(Loop& loop, std::size_t start, std::size_t length, double freq, double gain,
              const Osc& osc, double sustain) {
    const double attack = 0.005 * kSampleRate, release = 0.02 * kSampleRate;
    auto level = [&](double i) {
        if (i < attack) return i / attack;
        return sustain + (1 - sustain) * std::exp(-(i - attack) / kSampleRate * 8);
    };
    const double held = level(double(length));
    const std::size_t total = length + std::size_t(release);
    double ph = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const double env =
            i < length ? level(double(i)) : held * (1 - double(i - length) / release);
        ph += freq / kSampleRate;
        loop.add(start + i, osc(ph) * gain * env);
    }
}

// A drum hit from noise through a low-pass (or, as a band, the difference of two), fading
// with `decay` per second after a 1 ms attack.
void add_noise_hit(Loop& loop, std::size_t start, double seconds, double cutoff, bool band,
                   double gain, double decay, Dice& dice) {
    const std::size_t n = std::size_t(seconds * kSampleRate);
    const double a = 1 - std::exp(-2 * kPi * cutoff / kSampleRate);
    double lp = 0, lp2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        lp += a * (dice.range(-1, 1) - lp);
        lp2 += a * (lp - lp2);
        const double v = band ? (lp - lp2) * 2.5 : lp2;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t * decay) * (1 - double(i) / n);
        loop.add(start + i, v * gain * env);
    }
}

// The triangle's kick: a quick fall in pitch.
void add_kick(Loop& loop, std::size_t start, double gain) {
    const std::size_t n = std::size_t(0.09 * kSampleRate);
    double ph = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        ph += (150 * std::exp(-t * 30) + 45) / kSampleRate;
        const double env = std::min(1.0, t / 0.002) * (1 - double(i) / n);
        loop.add(start + i, triangle(ph) * gain * env);
    }
}

struct Song {
    const char* name;
    int bpm;
    int key;                    // the tonic, in semitones from A4
    std::array<int, 7> mode;    // the scale, in semitones above the tonic
    std::array<int, 4> chords;  // each bar's chord by the scale degree of its root, twice round
    double duty;                // the lead's pulse width
    const char* bass;           // one bar: r root, f fifth, o octave up, - holds, . rests
    const char* drums;          // one bar: k kick, s snare, h hat, . nothing
    bool arpeggio;              // a soft square rolls the chord in sixteenths
    std::uint64_t seed;         // the melody's dice
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};

// One track per family of worlds, and the title's and home's.
// clang-format off
const Song kSongs[] = {
    // name               bpm  key  scale               chords        duty   bass                drums               roll   seed
    {"Music_Home",        112,  -9, kMajor,             {0, 5, 3, 4}, 0.5,   "r-----f-r-----f-", "k...h...s...h.h.", true,  1},
    {"Music_Grass",       132,  -2, kMajor,             {0, 3, 0, 4}, 0.25,  "r-r-f-r-r-o-f-r-", "k.h.s.h.k.khs.h.", false, 2},
    {"Music_Snow",         92,  -7, kMinor,             {0, 5, 2, 6}, 0.125, "r-------f-------", "h.......h...h...", true,  3},
    {"Music_Sand",        104,   0, kPhrygianDominant,  {0, 1, 0, 6}, 0.25,  "r--r--f-r--r--f-", "k..h..s.k.kh..s.", false, 4},
    {"Music_Town",        120,  -4, kMixolydian,        {0, 6, 3, 0}, 0.5,   "r-o-f-o-r-o-f-o-", "k.h.s.hkk.h.s.h.", false, 5},
    {"Music_SwampLava",   144,  -5, kHarmonicMinor,     {0, 5, 3, 4}, 0.25,  "r-r-o-r-r-r-f-o-", "k.h.s.h.k.k.s.hs", false, 6},
    {"Music_Islands",     116, -11, kMajor,             {0, 3, 4, 0}, 0.125, "r--f--r-r--f--o-", "k..hk.s.k..hk.s.", true,  7},
};
// clang-format on

// The lead's rhythms, one bar each (x: a note starts); the cadence closes the loop.
const char* const kRhythms[] = {
    "x.x.x.x.x.x.x.x.", "x..x..x.x.x.x...", "x...x.x.x...x.x.",
    "x.xxx.x.x.x.x...", "x..x..x...x.x.x.", "x.x.x...x.xxx...",
};
const char kCadence[] = "x...x...x.......";

// A scale degree (0 the tonic, 7 the tonic an octave up) in semitones above the tonic.
int degree(const Song& s, int d) {
    return s.mode[std::size_t(d % 7)] + 12 * (d / 7);
}

struct Note {
    int step;  // sixteenths from the loop's start
    int degree;
};

// The melody: four bars drawn from the dice, then the first three again and a cadence that
// lands on the tonic. Strong beats take a note of the bar's chord near where the tune is;
// the others step along the scale.
std::vector<Note> melody(const Song& s) {
    Dice dice(s.seed * 7919 + 17);
    std::vector<Note> phrase;
    int at = 7;
    auto bar_notes = [&](int bar, const char* rhythm, bool close) {
        const int chord = s.chords[std::size_t(bar % 4)];
        std::vector<int> onsets;
        for (int k = 0; k < kSteps; ++k)
            if (rhythm[k] == 'x') onsets.push_back(k);
        for (std::size_t j = 0; j < onsets.size(); ++j) {
            const int k = onsets[j];
            if (close && j + 1 == onsets.size()) {
                at = 7;
            } else if (k % 4 == 0) {
                const int target = at + dice.pick(5) - 2;
                int best = at, gap = 99;
                for (int tone = chord; tone <= 16; ++tone)
                    if ((tone - chord) % 7 == 0 || (tone - chord) % 7 == 2 ||
                        (tone - chord) % 7 == 4)
                        if (std::abs(tone - target) < gap) {
                            gap = std::abs(tone - target);
                            best = tone;
                        }
                at = best;
            } else {
                static constexpr int kMoves[] = {-1, 1, -2, 2, -1, 1};
                at += kMoves[dice.pick(6)];
            }
            at = std::clamp(at, 4, 13);
            phrase.push_back({bar * kSteps + k, at});
        }
    };
    for (int bar = 0; bar < 4; ++bar) bar_notes(bar, kRhythms[dice.pick(6)], false);
    std::vector<Note> out = phrase;
    for (const Note& n : phrase)
        if (n.step < 3 * kSteps) out.push_back({n.step + 4 * kSteps, n.degree});
    at = out.back().degree;
    phrase.clear();
    bar_notes(7, kCadence, true);
    out.insert(out.end(), phrase.begin(), phrase.end());
    return out;
}

std::vector<double> render(const Song& s) {
    const std::size_t step = std::size_t(kSampleRate * 60.0 / s.bpm / 4);
    const std::size_t total_steps = std::size_t(kBars * kSteps);
    Loop loop(step * total_steps);
    Dice drum_dice(s.seed * 104729 + 3);

    // The lead: each note lasts until the next begins.
    const std::vector<Note> tune = melody(s);
    const Osc lead = pulse(s.duty);
    for (std::size_t i = 0; i < tune.size(); ++i) {
        const int next = i + 1 < tune.size() ? tune[i + 1].step : int(total_steps);
        const std::size_t length = std::size_t(next - tune[i].step) * step - step / 8;
        add_note(loop, std::size_t(tune[i].step) * step, length,
                 hz(s.key + degree(s, tune[i].degree)), 0.45, lead, 0.6);
    }

    const Osc roll = pulse(0.5);
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = s.chords[std::size_t(bar % 4)];
        const std::size_t bar_start = std::size_t(bar * kSteps);
        // The bass, two octaves under the tune.
        for (int k = 0; k < kSteps; ++k) {
            const char c = s.bass[k];
            if (c != 'r' && c != 'f' && c != 'o') continue;
            int end = k + 1;
            while (end < kSteps && s.bass[end] == '-') ++end;
            const int semis = c == 'r'   ? degree(s, chord)
                              : c == 'f' ? degree(s, chord + 4)
                                         : degree(s, chord) + 12;
            add_note(loop, (bar_start + std::size_t(k)) * step,
                     std::size_t(end - k) * step - step / 6, hz(s.key - 24 + semis), 0.55, triangle,
                     0.8);
        }
        // The chord rolled in sixteenths, quietly.
        if (s.arpeggio)
            for (int k = 0; k < kSteps; ++k)
                add_note(loop, (bar_start + std::size_t(k)) * step, step * 3 / 4,
                         hz(s.key - 12 + degree(s, chord + 2 * (k % 3))), 0.12, roll, 0.3);
        // The drums, with a fill at the end of each half.
        for (int k = 0; k < kSteps; ++k) {
            char c = s.drums[k];
            if (bar % 4 == 3 && k >= 12) c = k == 13 ? '.' : 's';
            const std::size_t at = (bar_start + std::size_t(k)) * step;
            if (c == 'k') add_kick(loop, at, 0.6);
            if (c == 's') add_noise_hit(loop, at, 0.14, 5000, true, 0.7, 18, drum_dice);
            if (c == 'h') add_noise_hit(loop, at, 0.04, 9000, true, 0.35, 60, drum_dice);
        }
    }

    // A gentle low-pass takes the edge off the squares. It runs round the loop twice, so that
    // its state at the start is the one the end leaves: the seam stays seamless.
    std::vector<double>& w = loop.wave();
    const double a = 1 - std::exp(-2 * kPi * 6000.0 / kSampleRate);
    double lp = 0;
    for (double v : w) lp += a * (v - lp);
    for (double& v : w) v = lp += a * (v - lp);
    return w;
}

}  // namespace

int write_music(const std::string& dir) {
    int written = 0;
    for (const Song& s : kSongs) {
        const std::vector<double> w = render(s);
        double peak = 0;
        for (double v : w) peak = std::max(peak, std::abs(v));
        const std::string path = dir + "/" + s.name + ".wav";
        if (!write_wav(path, w, peak > 0 ? kMusicPeak / peak : 0)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return -1;
        }
        ++written;
    }
    return written;
}

}  // namespace assetgen
