// How a clip looks. A clip's look is data (a blueprint file): which frames of the sprite's
// strip it steps through and which transforms the renderer applies over its course (bob,
// squash, lunge, shake, flash, fade, grow, spin, tilt, rise, fall, pulse, blink, sway).
// sample_look is a pure function of the look and the clip's progress.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/canvas.h"
#include "platform/render/sprite.h"

namespace platform {

class ClipPlayer;

struct LookDef {
    std::vector<int> frames;     // strip frames, stepped through evenly; empty: frame 0
    double bob = 0;              // px hop upward
    int bob_count = 1;           // hops per clip
    double squash = 0;           // stretch that swells and settles (negative: squat)
    Vec2 lunge;                  // px out and back
    double shake = 0;            // px side to side, settling
    std::optional<Color> flash;  // tint at the start, easing back to white
    double fade_from = 1, fade_to = 1;
    double grow_from = 1, grow_to = 1;
    double spin = 0;   // turns over the clip
    double tilt = 0;   // degrees reached at the end
    double rise = 0;   // px up over the clip
    double fall = 0;   // px above the rest point at the start, landing at the end
    double pulse = 0;  // scale swing
    int blink = 0;     // on-off count
    Vec2 sway;         // px, one full swing

    bool operator==(const LookDef&) const = default;
};

// What the look does to a sprite at one moment (platform/sprite.h's SpriteLook). Offsets and
// turns are in picture space, before mirroring. `progress` is the clip's position as a
// fraction (0..1; values outside are clamped).
SpriteLook sample_look(const LookDef& look, double progress);

// Puts a sample on a sprite: moves, scales, turns and tints it and selects its frame from a
// horizontal strip of frames `frame_w` x `frame_h`. A mirrored sprite mirrors the offset and
// the turn with it.
void apply_look(const SpriteLook& s, SpriteParams& p, double frame_w, double frame_h);

struct ClipDef {
    double length = 1;
    bool repeat = false;
    LookDef look;
    double fit_period = 0;  // see clip_length_for_period
};

// The length to give a clip that serves a repeating action of `period` seconds: its own
// length, or, when the clip asks for it (fit_period) and the period is shorter, that
// fraction of the period, so that each strike finishes before the next.
double clip_length_for_period(const ClipDef& clip, double period);

// Every type's clips, read from a clip file (assets/blueprints/clips.json).
class ClipBook {
  public:
    // On an error returns false with a message naming the place (the type, the clip, the
    // key), and keeps its old content.
    bool load(const nlohmann::json& data, std::string& error);
    // The same for a file, read without exceptions: its messages name the file, and a syntax
    // error its line and column; a key given twice in one object is refused.
    bool load_file(const std::string& path, std::string& error);

    // The clips of a type: its own entry, else the longest type name contained in `name`
    // (an instance name such as "Mob_Pig_957_1000"); null when none matches.
    const std::map<std::string, ClipDef>* clips(const std::string& name) const;
    const ClipDef* clip(const std::string& name, const std::string& clip) const;
    // Gives a clip player every clip of the type; false when the type is unknown.
    bool add_clips(const std::string& name, ClipPlayer& player) const;
    std::vector<std::string> types() const;

  private:
    std::map<std::string, std::map<std::string, ClipDef>> types_;
    bool digits_in_types_ = false;
};

// Makes a sprite follow the clips of a type: its look function samples the book's looks of
// the clip its player plays (the sprite mirrors them with itself). The clips are copied: the
// book need not outlive the sprite. False, and no look, when the book has no such type.
bool follow_clip_looks(Sprite& sprite, const ClipBook& book, const std::string& type);

}  // namespace platform
