/*
 * Reads sprite animation clips from JSON and turns a clip's progress into a change of position,
 * scale, turn, colour and frame. Loading checks the document, merges each type's own clips over
 * its template and replaces the book's contents only when everything parsed. Lookups accept the
 * name of an instance as well as that of a type. A sprite following the book samples its clip's
 * look by progress, and a sampled look is folded into the drawing parameters in a separate step.
 */
#include "platform/render/clip_look.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/clip_player.h"
#include "platform/core/json_check.h"
#include "platform/core/names.h"
#include "platform/core/whole_file.h"

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fast at first, slow at the end: 0.5 gives 0.75.
double ease_out(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Clamped before the cast, which would otherwise wrap: 256 would become 0.
std::uint8_t channel(double v) {
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

using json = nlohmann::json;

// A value of another kind leaves `out` alone, but a number is stored before the finite check, so
// `out` counts only when this returns true.
bool number(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

bool pair(const json& v, double& a, double& b) {
    return v.is_array() && v.size() == 2 && number(v[0], a) && number(v[1], b);
}

// Writes into `look` as it goes, so after a failure it may be half filled and must be dropped.
// Keys that are absent keep the defaults, and an unknown key is an error, so a misspelt one does
// not pass unnoticed.
bool parse_look(const json& j, LookDef& look, std::string& error) {
    if (!j.is_object()) {
        error = "a look must be an object";
        return false;
    }
    for (const auto& [key, v] : j.items()) {
        bool ok = true;
        double a = 0, b = 0;
        if (key == "frames") {
            ok = v.is_array();
            // A value that is not an array is swapped for an empty one, so the loop does nothing
            // and the check after the chain reports the key.
            for (const auto& f : ok ? v : json::array()) {
                if (!f.is_number_integer() || f.get<long>() < 0 || f.get<long>() > 1000) {
                    ok = false;
                    break;
                }
                look.frames.push_back(f.get<int>());
            }
        } else if (key == "bob") {
            ok = number(v, look.bob);
        } else if (key == "bob_count") {
            ok = v.is_number_integer() && v.get<long>() >= 1 && v.get<long>() <= 100;
            if (ok) look.bob_count = v.get<int>();
        } else if (key == "squash") {
            ok = number(v, look.squash);
        } else if (key == "lunge") {
            ok = pair(v, a, b);
            look.lunge = {a, b};
        } else if (key == "shake") {
            ok = number(v, look.shake);
        } else if (key == "flash") {
            double c[3] = {0, 0, 0};
            ok = v.is_array() && v.size() == 3;
            // Stops at the first bad channel; the flash is set only when all three are numbers
            // from 0 to 255.
            for (std::size_t i = 0; ok && i < 3; ++i)
                ok = number(v[i], c[i]) && c[i] >= 0 && c[i] <= 255;
            if (ok) look.flash = Color{channel(c[0]), channel(c[1]), channel(c[2]), 255};
        } else if (key == "fade") {
            ok = pair(v, look.fade_from, look.fade_to) && look.fade_from >= 0 &&
                 look.fade_from <= 1 && look.fade_to >= 0 && look.fade_to <= 1;
        } else if (key == "grow") {
            ok = pair(v, look.grow_from, look.grow_to) && look.grow_from >= 0 && look.grow_to >= 0;
        } else if (key == "spin") {
            ok = number(v, look.spin);
        } else if (key == "tilt") {
            ok = number(v, look.tilt);
        } else if (key == "rise") {
            ok = number(v, look.rise);
        } else if (key == "fall") {
            ok = number(v, look.fall);
        } else if (key == "pulse") {
            ok = number(v, look.pulse);
        } else if (key == "blink") {
            ok = v.is_number_integer() && v.get<long>() >= 0 && v.get<long>() <= 100;
            if (ok) look.blink = v.get<int>();
        } else if (key == "sway") {
            ok = pair(v, a, b);
            look.sway = {a, b};
        } else {
            error = "unknown look key '" + key + "'";
            return false;
        }
        if (!ok) {
            error = "bad value for look key '" + key + "'";
            return false;
        }
    }
    return true;
}

bool parse_clip(const json& j, ClipDef& clip, std::string& error) {
    if (!j.is_object()) {
        error = "a clip must be an object";
        return false;
    }
    for (const auto& [key, v] : j.items()) {
        if (key == "length") {
            if (!number(v, clip.length) || clip.length <= 0 || clip.length > 600) {
                error = "the length must be a number of seconds above 0";
                return false;
            }
        } else if (key == "repeat") {
            if (!v.is_boolean()) {
                error = "repeat must be true or false";
                return false;
            }
            clip.repeat = v.get<bool>();
        } else if (key == "fit_period") {
            if (!number(v, clip.fit_period) || clip.fit_period < 0 || clip.fit_period > 1) {
                error = "fit_period must be a fraction from 0 to 1";
                return false;
            }
        } else if (key == "look") {
            if (!parse_look(v, clip.look, error)) return false;
        } else {
            error = "unknown clip key '" + key + "'";
            return false;
        }
    }
    // The loop sees only keys that are present, so the one required key needs its own check.
    if (!j.contains("length")) {
        error = "the clip has no length";
        return false;
    }
    return true;
}

}  // namespace

// Depends on nothing but its arguments, so a clip can be sampled at any progress in any order.
// Progress outside 0 to 1 is clamped, and one that is not finite counts as 0.
SpriteLook sample_look(const LookDef& look, double progress) {
    const double t = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    const double bump = std::sin(kPi * t);  // 0 at both ends, 1 in the middle
    SpriteLook s;                           // frame -1: the sprite keeps its own frame
    if (!look.frames.empty()) {
        const std::size_t n = look.frames.size();
        // At t = 1 the product equals n, one past the last frame, hence the min. With 4 frames, t
        // = 0.6 picks index 2 and t = 1 picks index 3.
        s.frame = look.frames[std::min(n - 1, std::size_t(t * double(n)))];
    }
    // The absolute value turns each half wave into a hop upward, y growing downward. A bob_count
    // of 2 peaks at t = 0.25 and 0.75 and touches the ground at 0, 0.5 and 1.
    s.offset.y -= look.bob * std::abs(std::sin(kPi * look.bob_count * t));
    s.offset += look.lunge * bump;
    // Six full swings that die down to nothing at the end.
    s.offset.x += look.shake * std::sin(2 * kPi * 6 * t) * (1 - t);
    s.offset.y -= look.rise * t;
    // Starts the full height up and drops onto the sprite's place: a fall of 40 is 40 up at t = 0,
    // 10 up at 0.5 and 0 at the end. The rise above does the reverse, ending displaced.
    s.offset.y -= look.fall * (1 - t) * (1 - t);
    s.offset += look.sway * std::sin(2 * kPi * t);

    const double grow = look.grow_from + (look.grow_to - look.grow_from) * ease_out(t);
    const double pulse = 1 + look.pulse * std::sin(2 * kPi * t);
    const double sq = look.squash * bump;
    // Width and height change in opposite directions: a squash of 0.2 gives 0.8 wide and 1.2 tall
    // at mid-clip, and a negative one gives the reverse. Both ends are free of it.
    s.scale = {grow * pulse * (1 - sq), grow * pulse * (1 + sq)};

    // Spin is in whole turns at an even pace; tilt is in degrees, eased, and still held at the
    // end.
    s.rotation = 2 * kPi * look.spin * t + look.tilt * kPi / 180 * ease_out(t);

    double alpha = look.fade_from + (look.fade_to - look.fade_from) * t;
    // Each blink is a visible half followed by a hidden one. With 2 blinks the sprite is hidden
    // from t = 0.25 to 0.5 and from 0.75 to 1; at exactly 1 the count is 4, even, so it ends
    // visible.
    if (look.blink > 0 && int(std::floor(t * look.blink * 2)) % 2 == 1) alpha = 0;
    // Runs from the flash colour to white, which as a factor changes nothing. A channel of 55 is
    // 155 at t = 0.5.
    if (look.flash) {
        s.modulate.r = channel(look.flash->r + (255.0 - look.flash->r) * t);
        s.modulate.g = channel(look.flash->g + (255.0 - look.flash->g) * t);
        s.modulate.b = channel(look.flash->b + (255.0 - look.flash->b) * t);
    }
    s.modulate.a = channel(alpha * 255);
    return s;
}

void apply_look(const SpriteLook& s, SpriteParams& p, double frame_w, double frame_h) {
    const double mirror = p.flip_h ? -1 : 1;
    // Uses the sprite's own scale, so it must come before the next line multiplies the look's
    // scale in; otherwise a squash or grow would also stretch the offset. A flipped picture moves
    // and turns the other way.
    p.pos += Vec2{s.offset.x * mirror * p.scale.x, s.offset.y * p.scale.y};
    p.scale = {p.scale.x * s.scale.x, p.scale.y * s.scale.y};
    p.rotation += s.rotation * mirror;
    // Adding 127 rounds to the nearest value instead of down, and a factor of 255 gives the other
    // factor back exactly.
    auto mul = [](std::uint8_t a, std::uint8_t b) {
        return std::uint8_t((unsigned(a) * unsigned(b) + 127) / 255);
    };
    p.modulate = {mul(p.modulate.r, s.modulate.r), mul(p.modulate.g, s.modulate.g),
                  mul(p.modulate.b, s.modulate.b), mul(p.modulate.a, s.modulate.a)};
    // Frames lie side by side in one row from the left. Frame -1 falls back to the first, and
    // without a frame size the caller's src is kept.
    if (frame_w > 0 && frame_h > 0) p.src = {std::max(0, s.frame) * frame_w, 0, frame_w, frame_h};
}

bool follow_clip_looks(Sprite& sprite, const ClipBook& book, const std::string& type) {
    const auto* clips = book.clips(type);
    if (!clips) return false;
    // The function holds its own copy of the clips, so it does not depend on the book staying
    // alive, but a later load does not reach this sprite. For a clip it does not know, `out` is
    // left as it came.
    sprite.set_look_function(
        [looks = *clips](const std::string& clip, double progress, SpriteLook& out) {
            auto it = looks.find(clip);
            if (it != looks.end()) out = sample_look(it->second.look, progress);
        });
    return true;
}

// Shortens a clip to a share of the period but never lengthens it: length 1, fit_period 0.8 and
// period 0.5 give 0.4, while a period of 2 gives 1. Without a share, or with a period that is not
// above 0, the plain length holds.
double clip_length_for_period(const ClipDef& clip, double period) {
    if (clip.fit_period <= 0 || !(period > 0)) return clip.length;
    return std::min(clip.length, clip.fit_period * period);
}

bool ClipBook::load(const json& data, std::string& error) {
    // The merge of a type's clips into its template walks the document recursively.
    if (!json_depth_within(data)) {
        error = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
        return false;
    }
    // `data` is const, and operator[] on a const object requires the key to exist, so contains()
    // has to come first.
    if (!data.is_object() || !data.contains("types") || !data["types"].is_object()) {
        error = "no \"types\" object";
        return false;
    }
    const json templates = data.value("templates", json::object());
    if (!templates.is_object()) {
        error = "\"templates\" must be an object";
        return false;
    }
    std::map<std::string, std::map<std::string, ClipDef>> types;
    for (const auto& [type, entry] : data["types"].items()) {
        const std::string where = "type " + type + ": ";
        if (!entry.is_object()) {
            error = where + "must be an object";
            return false;
        }
        json clips = json::object();
        if (entry.contains("template")) {
            const json& name = entry["template"];
            if (!name.is_string() || !templates.contains(name.get<std::string>()) ||
                !templates[name.get<std::string>()].is_object()) {
                error = where + "unknown template";
                return false;
            }
            // A copy, so the merge below changes this type's clips and not the template other
            // types may share.
            clips = templates[name.get<std::string>()];
        }
        if (entry.contains("clips")) {
            if (!entry["clips"].is_object()) {
                error = where + "\"clips\" must be an object";
                return false;
            }
            // An override is merged into the template's clip; null removes the clip.
            clips.merge_patch(entry["clips"]);
        }
        // Made even when no clip follows, so a type without clips is still known and clips() gives
        // an empty map for it, not null.
        auto& out = types[type];
        for (const auto& [name, def] : clips.items()) {
            ClipDef clip;
            std::string why;
            if (!parse_clip(def, clip, why)) {
                error = where + "clip " + name + ": " + why;
                return false;
            }
            out[name] = clip;
        }
    }
    // Reached only when every type parsed, so a failed load leaves the old book whole. A
    // successful one invalidates pointers that clips() and clip() gave out before.
    types_ = std::move(types);
    digits_in_types_ = false;
    // clips() takes its shortcut by this flag, so it has to be worked out anew with each set of
    // types.
    for (const auto& [type, _] : types_) digits_in_types_ |= has_digit(type);
    return true;
}

bool ClipBook::load_file(const std::string& path, std::string& error) {
    std::string why;
    const auto text = read_regular_file(path, why);
    if (!text) {
        error = "cannot read the clip file " + path + ": it " + why;
        return false;
    }
    json data;
    if (auto problem = parse_json(*text, data)) {
        error = "the clip file " + path + ": " + *problem;
        return false;
    }
    if (!load(data, error)) {
        error = "the clip file " + path + ": " + error;
        return false;
    }
    return true;
}

// Tries the exact name, then the name without its numbered parts, then the longest type name found
// anywhere inside it. The result points into the book and lasts until the next successful load.
const std::map<std::string, ClipDef>* ClipBook::clips(const std::string& name) const {
    auto it = types_.find(name);
    if (it != types_.end()) return &it->second;
    // An instance name is its type and numbered parts: when no type name holds a digit, no
    // longer type can lie in those parts, so the type without them is the longest match.
    if (!digits_in_types_) {
        it = types_.find(std::string(without_number_parts(name)));
        if (it != types_.end()) return &it->second;
    }
    const std::map<std::string, ClipDef>* best = nullptr;
    std::size_t best_len = 0;
    // With types "bat" and "combat", the name "combat_x" gets "combat". Of two equally long
    // matches the first in map order stays, because only a longer one replaces it.
    for (const auto& [type, clips] : types_)
        if (type.size() > best_len && name.find(type) != std::string::npos) {
            best = &clips;
            best_len = type.size();
        }
    return best;
}

const ClipDef* ClipBook::clip(const std::string& name, const std::string& clip) const {
    const auto* all = clips(name);
    if (!all) return nullptr;
    auto it = all->find(clip);
    return it == all->end() ? nullptr : &it->second;
}

// Passes on the length as loaded, with no fit to a period. False means that no type matched the
// name; a type without clips still gives true.
bool ClipBook::add_clips(const std::string& name, ClipPlayer& player) const {
    const auto* all = clips(name);
    if (!all) return false;
    for (const auto& [clip, def] : *all) player.add_clip(clip, def.length, def.repeat);
    return true;
}

// In sorted order, as the map keeps its keys.
std::vector<std::string> ClipBook::types() const {
    std::vector<std::string> out;
    for (const auto& [type, clips] : types_) out.push_back(type);
    return out;
}

}  // namespace platform
