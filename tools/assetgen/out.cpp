/*
 * Writes images as PNG files below a root directory and gathers a description of each sprite for
 * one JSON list. sprite() joins the frames into a strip, saves it and records it, so
 * write_sprite_list() has to come after the last sprite() call. A failed save is reported and
 * counted, and the run goes on.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/assetgen/art.h"

namespace assetgen {

void Out::save(const std::string& rel, const Image& img) {
    const std::filesystem::path path = std::filesystem::path(root_) / rel;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!save_png(img, path.string())) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        ++errors_;
        return;
    }
    ++files_;
}

void Out::sprite(const SpriteInfo& info, const std::vector<Image>& frames) {
    if (frames.empty()) return;
    // The copy takes its frame size from the first image, so the others must match it: three
    // frames 16 wide make a strip 48 wide.
    SpriteInfo s = info;
    s.frame_w = frames[0].width();
    s.frame_h = frames[0].height();
    s.frames = int(frames.size());
    Image strip(s.frame_w * s.frames, s.frame_h);
    for (int i = 0; i < s.frames; ++i) strip.blit(frames[std::size_t(i)], i * s.frame_w, 0);
    save(s.file, strip);
    sprites_.push_back(s);
}

void Out::write_sprite_list(const std::string& rel) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    for (const auto& s : sprites_) {
        // Entries are keyed by type: a type recorded twice keeps only its later description.
        list[s.type] = {{"file", s.file},       {"group", s.group},
                        {"frame_w", s.frame_w}, {"frame_h", s.frame_h},
                        {"frames", s.frames},   {"pivot", {s.pivot_x, s.pivot_y}}};
        for (const Anchor& a : s.anchors)
            list[s.type]["anchors"][a.name] = {{"at", {a.at.x, a.at.y}},
                                               {"pivot", {a.pivot.x, a.pivot.y}}};
    }
    std::ofstream f(std::filesystem::path(root_) / rel);
    f << list.dump(1) << "\n";
}

void finish_actor(Image& img, double cx, double cy, double rx, double ry) {
    // The outline comes first, while there is no shadow yet for it to trace.
    img.outline(pal::kInk);
    img.shadow_under(cx, cy, rx, ry);
}

}  // namespace assetgen
