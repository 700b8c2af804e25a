/*
 * Turns the JSON text of the sprite list into a SpriteList, checking each value before it is
 * stored. Control runs from the file through the whole document and each sprite down to its fields
 * and anchors. A reader returns nothing on success or a problem text, and the first problem ends
 * the parse. Each level puts its own name in front on the way up, as in: sprite "Player": anchor
 * "hand": no "pivot".
 */
#include "scenes/kit/sprite_list.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/json_check.h"
#include "platform/core/whole_file.h"

namespace bonewild {
namespace {

using nlohmann::json;
using Problem = std::optional<std::string>;

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The type test must come first: get_ref throws on a value that is not a string, and problems here
// are returned, not thrown.
Problem read_text(const json& v, const std::string& key, std::string& out) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        return quoted(key) + " must be a text that is not empty";
    out = v.get<std::string>();
    return std::nullopt;
}

Problem read_size(const json& v, const std::string& key, int lo, int hi, int& out) {
    const auto n = platform::read_whole(v, lo, hi);
    if (!n)
        return quoted(key) + " must be a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi);
    // The cast cannot lose anything, since the value already lies between two int bounds.
    out = static_cast<int>(*n);
    return std::nullopt;
}

Problem read_point(const json& v, const std::string& key, platform::Vec2& out) {
    const auto p = platform::read_pair(v);
    if (!p || std::abs(p->x) > kMaxSpriteCoordinate || std::abs(p->y) > kMaxSpriteCoordinate)
        return quoted(key) + " must be 2 numbers from -" +
               std::to_string(int(kMaxSpriteCoordinate)) + " to " +
               std::to_string(int(kMaxSpriteCoordinate));
    out = *p;
    return std::nullopt;
}

Problem read_anchor(const json& v, SpriteAnchor& out) {
    if (!v.is_object()) return std::string("must be an object with \"at\" and \"pivot\"");
    for (const auto& [key, field] : v.items()) {
        Problem p;
        if (key == "at")
            p = read_point(field, key, out.at);
        else if (key == "pivot")
            p = read_point(field, key, out.pivot);
        else
            p = "unknown key " + quoted(key);
        if (p) return p;
    }
    // A second pass, because the loop above sees just the keys that are there; a missing one would
    // otherwise pass as a default point.
    for (const char* key : {"at", "pivot"})
        if (!v.contains(key)) return "no " + quoted(key);
    return std::nullopt;
}

Problem read_sprite(const json& v, SpriteInfo& out) {
    if (!v.is_object()) return std::string("must be an object");
    for (const auto& [key, field] : v.items()) {
        Problem p;
        if (key == "file") {
            p = read_text(field, key, out.file);
        } else if (key == "group") {
            p = read_text(field, key, out.group);
        } else if (key == "frame_w") {
            p = read_size(field, key, 1, kMaxFrameSize, out.frame_w);
        } else if (key == "frame_h") {
            p = read_size(field, key, 1, kMaxFrameSize, out.frame_h);
        } else if (key == "frames") {
            p = read_size(field, key, 1, kMaxFrames, out.frames);
        } else if (key == "pivot") {
            p = read_point(field, key, out.pivot);
        } else if (key == "anchors") {
            if (!field.is_object()) return std::string("\"anchors\" must be an object");
            // The entry is made before its anchor is read, so a failure leaves it half filled; the
            // caller then drops the whole list.
            for (const auto& [name, anchor] : field.items())
                if (auto why = read_anchor(anchor, out.anchors[name]))
                    return "anchor " + quoted(name) + ": " + *why;
        } else {
            p = "unknown key " + quoted(key);
        }
        if (p) return p;
    }
    // "anchors" is left out because a sprite may have none; "frames" is required although the
    // field defaults to 1.
    for (const char* key : {"file", "group", "frame_w", "frame_h", "frames", "pivot"})
        if (!v.contains(key)) return "no " + quoted(key);
    // Each factor is bounded by now, so the product is at most 1024 * 256 = 262144 and fits an
    // int. With frames 1024 wide, 16 make 16384 and pass, while 17 make 17408 and are refused.
    if (out.frame_w * out.frames > kMaxStripWidth)
        return "a strip of " + std::to_string(out.frames) + " frames of " +
               std::to_string(out.frame_w) + " px is wider than " + std::to_string(kMaxStripWidth) +
               " px";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> parse_sprite_list(std::string_view text, SpriteList& out) {
    json doc;
    if (auto problem = platform::parse_json(text, doc)) return problem;
    if (!doc.is_object()) return std::string("must be an object of sprites by type name");
    // Filled apart from `out`, which therefore keeps its old content when any sprite fails.
    SpriteList list;
    for (const auto& [type, entry] : doc.items())
        if (auto problem = read_sprite(entry, list[type]))
            return "sprite " + quoted(type) + ": " + *problem;
    out = std::move(list);
    return std::nullopt;
}

std::optional<std::string> load_sprite_list(const std::filesystem::path& path, SpriteList& out) {
    std::string why;
    const auto text = platform::read_regular_file(path, why);
    // `why` continues the sentence after "it".
    if (!text) return path.string() + ": cannot read the file: it " + why;
    if (auto problem = parse_sprite_list(*text, out)) return path.string() + ": " + *problem;
    return std::nullopt;
}

}  // namespace bonewild
