/*
 * Turns the JSON blueprint text into one checked Blueprint per type and answers look-ups by type
 * or by a thing's name. parse() lays each type's entry over its template, then read_blueprint()
 * takes the result apart with a Reader, whose first recorded problem ends the whole parse. The
 * book takes the new types only after every entry has passed, so a bad text leaves the earlier
 * ones in use. missing_parts() is a separate check of a finished blueprint against the areas its
 * kind looks up; parse() does not call it.
 */
#include "scenes/kit/blueprints.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/json_check.h"
#include "platform/core/names.h"
#include "platform/core/whole_file.h"
#include "scenes/kit/collision_layers.h"

namespace bonewild {
namespace {

using nlohmann::json;

// Sizes and times far beyond any world, so that a typo cannot make a shape the grid chokes on.
constexpr double kMaxExtent = 4096;
// Also the upper limit of a particle's "size", so a change here moves that limit too.
constexpr double kMaxSeconds = 3600;
// The message in particles() spells this limit out as 512; change both together.
constexpr long long kMaxParticles = 512;

// Checks single values for one type. A reading method that returns nothing has always recorded why
// through fail(), and parse() relies on that.
struct Reader {
    std::string where;  // "type \"Mob_Pig\""
    std::optional<std::string> problem;

    // Keeps the first problem and ignores later ones. For the key "layer" the text reads: type
    // "Mob_Pig": "layer" must be a layer name.
    bool fail(const std::string& key, const std::string& what) {
        if (!problem) problem = where + ": \"" + key + "\" " + what;
        return false;
    }

    std::optional<double> number(const json& v, const std::string& key, double lo, double hi) {
        // The finite-number test comes first: get<double>() throws on a string or an object. Both
        // ends of the range are allowed.
        if (!platform::finite_number(v) || v.get<double>() < lo || v.get<double>() > hi) {
            fail(key, "must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return std::nullopt;
        }
        return v.get<double>();
    }

    // The limit holds for the size of each number, so negative values pass; a caller that cannot
    // take them checks for itself, as shape() does for "rect".
    std::optional<platform::Vec2> pair(const json& v, const std::string& key, double limit) {
        auto p = platform::read_pair(v);
        if (!p || std::abs(p->x) > limit || std::abs(p->y) > limit) {
            fail(key, "must be two numbers within " + std::to_string(limit));
            return std::nullopt;
        }
        return p;
    }

    std::optional<platform::LayerMask> mask(const json& v, const std::string& key) {
        if (!v.is_array()) {
            fail(key, "must be a list of layer names");
            return std::nullopt;
        }
        // An empty list is valid and gives 0, no layer at all; a name given twice sets the same
        // bit again.
        platform::LayerMask m = 0;
        for (const auto& word : v) {
            auto bit = word.is_string() ? layers::by_name(word.get<std::string>()) : std::nullopt;
            if (!bit) {
                fail(key, "names an unknown layer (" + word.dump() + ")");
                return std::nullopt;
            }
            m |= *bit;
        }
        return m;
    }

    std::optional<platform::LayerMask> layer(const json& v, const std::string& key) {
        auto bit = v.is_string() ? layers::by_name(v.get<std::string>()) : std::nullopt;
        if (!bit) fail(key, "must be a layer name");
        return bit;
    }

    // {"circle": r} or {"rect": [w, h]}, each with an optional "offset": [x, y].
    std::optional<platform::Shape> shape(const json& v, const std::string& key) {
        if (!v.is_object()) {
            fail(key, "must be an object with \"circle\" or \"rect\"");
            return std::nullopt;
        }
        platform::Vec2 offset;
        if (v.contains("offset")) {
            auto o = pair(v["offset"], key + ".offset", kMaxExtent);
            if (!o) return std::nullopt;
            offset = *o;
        }
        // "mask" is let through because an area's entry holds its shape and its mask in one
        // object; read_blueprint() reads the mask from there.
        for (const auto& [k, _] : v.items())
            if (k != "circle" && k != "rect" && k != "offset" && k != "mask") {
                fail(key + "." + k, "is not a shape key");
                return std::nullopt;
            }
        // The two answers are equal when both keys are there and when neither is, so one test
        // refuses both cases.
        if (v.contains("circle") == v.contains("rect")) {
            fail(key, "must give exactly one of \"circle\" and \"rect\"");
            return std::nullopt;
        }
        if (v.contains("circle")) {
            auto r = number(v["circle"], key + ".circle", 0, kMaxExtent);
            if (!r) return std::nullopt;
            return platform::Shape::circle(*r, offset);
        }
        auto size = pair(v["rect"], key + ".rect", kMaxExtent);
        if (!size) return std::nullopt;
        if (size->x < 0 || size->y < 0) {
            fail(key + ".rect", "must not be negative");
            return std::nullopt;
        }
        return platform::Shape::rect(size->x, size->y, offset);
    }

    std::optional<platform::Color> color(const json& v, const std::string& key) {
        auto bad = [&] {
            fail(key, "must be \"#rrggbb\" or \"#rrggbbaa\"");
            return std::nullopt;
        };
        if (!v.is_string()) return bad();
        const std::string s = v.get<std::string>();
        // Seven characters are '#' and three pairs of digits, nine add a fourth pair for alpha;
        // without it alpha stays at the 255 set below.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return bad();
        std::uint8_t ch[4] = {255, 255, 255, 255};
        // Pair i starts at 1 + 2i. For "#ff8000" the starts are 1, 3 and 5; the next, 7, is the
        // string's length and ends the loop.
        for (std::size_t i = 0; 1 + 2 * i < s.size(); ++i) {
            int value = 0;
            for (char c : s.substr(1 + 2 * i, 2)) {
                // The casts matter: the character tests are undefined for a negative char, which a
                // non-ASCII byte can be. In "80" the digits give 8, then 8 × 16 + 0 = 128.
                const int d = std::isxdigit(static_cast<unsigned char>(c))
                                  ? (std::isdigit(static_cast<unsigned char>(c))
                                         ? c - '0'
                                         : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                                  : -1;
                if (d < 0) return bad();
                value = value * 16 + d;
            }
            ch[i] = static_cast<std::uint8_t>(value);
        }
        return platform::Color{ch[0], ch[1], ch[2], ch[3]};
    }

    // Starts from the default ParticleSettings and overwrites only what the entry names; an
    // unknown key is refused, so a misspelt setting cannot pass unnoticed.
    std::optional<platform::ParticleSettings> particles(const json& v) {
        if (!v.is_object()) {
            fail("particles", "must be an object");
            return std::nullopt;
        }
        platform::ParticleSettings s;
        for (const auto& [k, val] : v.items()) {
            const std::string key = "particles." + k;
            if (k == "amount") {
                auto n = platform::read_whole(val, 1, kMaxParticles);
                // fail() returns a bool, so the comma drops it and hands back the empty optional;
                // the same form is used for the other refusals.
                if (!n) return fail(key, "must be a whole number from 1 to 512"), std::nullopt;
                s.amount = static_cast<int>(*n);
            } else if (k == "lifetime" || k == "explosiveness" || k == "spread" || k == "size") {
                // The upper limits are 1 for explosiveness, 7 for spread and kMaxSeconds for both
                // lifetime and size.
                const double hi = k == "explosiveness" ? 1 : k == "spread" ? 7 : kMaxSeconds;
                auto n = number(val, key, 0, hi);
                if (!n) return std::nullopt;
                (k == "lifetime"        ? s.lifetime
                 : k == "explosiveness" ? s.explosiveness
                 : k == "spread"        ? s.spread
                                        : s.size) = *n;
            } else if (k == "one_shot") {
                if (!val.is_boolean()) return fail(key, "must be true or false"), std::nullopt;
                s.one_shot = val.get<bool>();
            } else if (k == "direction" || k == "gravity" || k == "extents" || k == "speed" ||
                       k == "scale") {
                // Each number may reach 4 × 4096 = 16384 either way. For "speed" the pair is
                // lowest and highest, for "scale" start and end, not x and y.
                auto p = pair(val, key, kMaxExtent * 4);
                if (!p) return std::nullopt;
                if (k == "direction") s.direction = *p;
                if (k == "gravity") s.gravity = *p;
                if (k == "extents") s.emission_extents = *p;
                if (k == "speed") s.speed_min = p->x, s.speed_max = p->y;
                if (k == "scale") s.scale_start = p->x, s.scale_end = p->y;
            } else if (k == "texture") {
                if (!val.is_string()) return fail(key, "must be a file name"), std::nullopt;
                s.texture = val.get<std::string>();
            } else if (k == "color_start" || k == "color_end") {
                auto c = color(val, key);
                if (!c) return std::nullopt;
                (k == "color_start" ? s.color_start : s.color_end) = *c;
            } else {
                return fail(key, "is not a particle setting"), std::nullopt;
            }
        }
        // Equal speeds pass. "scale" has no such test, since its end may well be smaller than its
        // start.
        if (s.speed_min > s.speed_max) return fail("particles.speed", "must rise"), std::nullopt;
        return s;
    }
};

// A new key must be added here as well as read in read_blueprint(), or every type that uses it is
// refused.
constexpr const char* kKeys[] = {"template", "root",     "shape",     "layer", "mask",
                                 "areas",    "lifetime", "particles", "sprite"};

bool known_key(const std::string& k) {
    for (const char* key : kKeys)
        if (k == key) return true;
    return false;
}

// The type's entry over its template's: keys of the type replace the template's, and its
// areas are merged by name (null removes one).
json merged(const json& tmpl, const json& own) {
    // Works on a copy, because other types may use the same template.
    json out = tmpl;
    for (const auto& [k, v] : own.items()) {
        if (k == "areas" && out.contains("areas") && out["areas"].is_object() && v.is_object()) {
            // An area named in both is replaced whole, not key by key: a type that changes only an
            // area's circle must give its mask again.
            for (const auto& [name, area] : v.items()) {
                if (area.is_null())
                    out["areas"].erase(name);
                else
                    out["areas"][name] = area;
            }
        } else {
            out[k] = v;
        }
    }
    // This also drops a "template" key that the template itself holds, so templates do not build
    // on one another.
    out.erase("template");
    return out;
}

// Reads an entry already merged with its template. The first fault ends the reading with an empty
// result, its reason left in `r`; optional keys that are absent leave the Blueprint's own
// defaults.
std::optional<Blueprint> read_blueprint(const std::string& type, const json& e, Reader& r) {
    Blueprint bp;
    bp.type = type;
    bp.family = std::string(family_of(type));
    // The type's own name is the default sprite; further down, a "sprite" string replaces it and
    // null clears it.
    bp.sprite = type;
    for (const auto& [k, _] : e.items())
        if (!known_key(k)) return r.fail(k, "is not a blueprint key"), std::nullopt;
    if (!e.contains("root") || !e["root"].is_string())
        return r.fail("root", "must be one of moving, static, area, plain"), std::nullopt;
    const std::string root = e["root"].get<std::string>();
    if (root == "moving")
        bp.root = RootKind::Moving;
    else if (root == "static")
        bp.root = RootKind::Static;
    else if (root == "area")
        bp.root = RootKind::Area;
    else if (root == "plain")
        bp.root = RootKind::Plain;
    else
        return r.fail("root", "must be one of moving, static, area, plain"), std::nullopt;
    const bool collides = bp.root != RootKind::Plain;
    // Unequal means either a body or area without a shape, or a plain root with one; `collides`
    // then picks the message.
    if (collides != e.contains("shape"))
        return r.fail("shape", collides ? "is needed by a body or an area"
                                        : "belongs to bodies and areas only"),
               std::nullopt;
    if (collides) {
        auto s = r.shape(e["shape"], "shape");
        if (!s) return std::nullopt;
        bp.shape = *s;
        if (!e.contains("layer"))
            return r.fail("layer", "is needed by a body or an area"), std::nullopt;
        auto l = r.layer(e["layer"], "layer");
        if (!l) return std::nullopt;
        bp.layer = *l;
        // Optional for the root, whereas each entry of "areas" must give its own mask.
        if (e.contains("mask")) {
            auto m = r.mask(e["mask"], "mask");
            if (!m) return std::nullopt;
            bp.mask = *m;
        }
    } else if (e.contains("layer") || e.contains("mask")) {
        return r.fail(e.contains("layer") ? "layer" : "mask", "belongs to bodies and areas only"),
               std::nullopt;
    }
    // Areas are allowed under any root, a plain one included.
    if (e.contains("areas")) {
        if (!e["areas"].is_object()) return r.fail("areas", "must be an object"), std::nullopt;
        for (const auto& [name, a] : e["areas"].items()) {
            const std::string key = "areas." + name;
            auto s = r.shape(a, key);
            if (!s) return std::nullopt;
            if (!a.contains("mask")) return r.fail(key + ".mask", "is needed"), std::nullopt;
            auto m = r.mask(a["mask"], key + ".mask");
            if (!m) return std::nullopt;
            bp.areas.push_back({name, *s, *m});
        }
    }
    if (e.contains("lifetime")) {
        auto t = r.number(e["lifetime"], "lifetime", 0, kMaxSeconds);
        if (!t) return std::nullopt;
        bp.lifetime = *t;
    }
    if (e.contains("particles")) {
        // The field is itself an optional, so an empty one here means the reading failed, not that
        // the key was absent.
        bp.particles = r.particles(e["particles"]);
        if (!bp.particles) return std::nullopt;
    }
    if (e.contains("sprite")) {
        if (e["sprite"].is_null())
            bp.sprite.clear();
        else if (e["sprite"].is_string() && !e["sprite"].get<std::string>().empty())
            bp.sprite = e["sprite"].get<std::string>();
        else
            return r.fail("sprite", "must be a sprite's name or null"), std::nullopt;
    }
    return bp;
}

// The parts each kind's behaviour looks up by name, one row a kind: a family, or the one
// type that is a kind of its own.
struct KindParts {
    std::string_view kind;
    std::array<std::string_view, 2> areas;  // empty names fill the row
};

// A kind that looks up a third area needs the array in KindParts widened first.
constexpr KindParts kKindParts[] = {
    {"Player", {"AttackArea"}},
    {"Mob", {"FinderArea", "AttackArea"}},  // creatures and friends
    {"King", {"FinderArea", "AttackArea"}},
    {"Missile", {"HitArea"}},
    {"Building_HomeHouse", {"GateArea"}},  // its gate leads home
};

}  // namespace

std::string_view family_of(std::string_view type) {
    // "Mob_Pig" gives "Mob". Without an underscore find() returns npos and the whole name is the
    // family. The result points into `type` and must not outlive it.
    return type.substr(0, type.find('_'));
}

// The names returned point into the constant table, so they stay valid after `bp` is gone.
std::vector<std::string_view> missing_parts(const Blueprint& bp) {
    std::vector<std::string_view> missing;
    for (const KindParts& row : kKindParts) {
        // A row fits by exact type or by family: "Building_HomeHouse" needs its gate, while other
        // buildings match no row and miss nothing.
        if (row.kind != bp.type && row.kind != bp.family) continue;
        for (std::string_view area : row.areas) {
            const bool has = std::any_of(bp.areas.begin(), bp.areas.end(),
                                         [&](const AreaPrint& a) { return a.name == area; });
            if (!area.empty() && !has) missing.push_back(area);
        }
    }
    return missing;
}

// Returns the problem, or nothing on success.
std::optional<std::string> BlueprintBook::parse(std::string_view text) {
    json doc;
    if (auto problem = platform::parse_json(text, doc)) return problem;
    if (!doc.is_object() || !doc.contains("types") || !doc["types"].is_object())
        return "the file must be an object with \"types\"";
    for (const auto& [k, _] : doc.items())
        if (k != "comment" && k != "templates" && k != "types")
            return "\"" + k + "\" is not a key of the blueprint file";
    // value() throws on anything but an object, which the test above has ruled out; a file without
    // templates gets an empty set.
    const json templates = doc.value("templates", json::object());
    if (!templates.is_object()) return std::string("\"templates\" must be an object");
    std::map<std::string, Blueprint, std::less<>> out;
    for (const auto& [type, entry] : doc["types"].items()) {
        Reader r{"type \"" + type + "\"", std::nullopt};
        if (type.empty() || !entry.is_object()) return r.where + ": must be an object";
        json whole = entry;
        if (entry.contains("template")) {
            const json& name = entry["template"];
            // contains() has to come before the [] look-up, which on a constant object must not be
            // given an absent key.
            if (!name.is_string() || !templates.contains(name.get<std::string>()) ||
                !templates[name.get<std::string>()].is_object())
                return r.where + ": \"template\" names no template";
            whole = merged(templates[name.get<std::string>()], entry);
        }
        auto bp = read_blueprint(type, whole, r);
        // An empty `problem` would read as success to the caller, so each way out of
        // read_blueprint() without a blueprint must go through fail().
        if (!bp) return r.problem;
        out.emplace(type, std::move(*bp));
    }
    // Replaces the whole book at once. Pointers that find() or match() gave out earlier are
    // dangling from here on.
    prints_ = std::move(out);
    digits_in_types_ = false;
    // One type name with a digit is enough to turn off the quick look-up in match() for the whole
    // book.
    for (const auto& [type, _] : prints_) digits_in_types_ |= platform::has_digit(type);
    return std::nullopt;
}

// Puts the path before the reason, so the message names file, type and key in turn; a failure
// leaves the book as it was.
std::optional<std::string> BlueprintBook::load_file(const std::filesystem::path& path) {
    std::string why;
    auto text = platform::read_regular_file(path, why);
    if (!text) return path.string() + ": cannot be read: it " + why;
    if (auto problem = parse(*text)) return path.string() + ": " + *problem;
    return std::nullopt;
}

// Exact names only; null for an unknown type. The pointer belongs to the book and lasts until the
// next successful parse().
const Blueprint* BlueprintBook::find(std::string_view type) const {
    auto it = prints_.find(type);
    return it == prints_.end() ? nullptr : &it->second;
}

const Blueprint* BlueprintBook::match(std::string_view name) const {
    // A layout's "Nature_Tree_3" or an instance's "Mob_Pig_957_1000": its type and numbered
    // parts. No type name holds a digit, so no longer type can lie in those parts.
    if (!digits_in_types_)
        if (const Blueprint* bp = find(platform::without_number_parts(name))) return bp;
    // Otherwise the longest type name found anywhere in `name` wins: were "Nature" and
    // "Nature_Tree" both types, "Old_Nature_Tree" would get the second. Of equally long ones the
    // first in the map's order stays, and with none the result is null.
    const Blueprint* best = nullptr;
    for (const auto& [type, bp] : prints_)
        if (name.find(type) != std::string_view::npos && (!best || type.size() > best->type.size()))
            best = &bp;
    return best;
}

}  // namespace bonewild
