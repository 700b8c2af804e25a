/*
 * Draws the sprites, the hero's outfits and the clips onto one tall picture and saves it as PNG.
 * The work goes in two passes: a layout pass fills a flat list of items placed in sheet pixels,
 * then a drawing pass runs that list once per page and copies the canvas pixels into a single RGB
 * buffer. The items point into the sorted sprite vector and the clip book, so both must stay
 * unchanged until drawing ends. The canvas is made before the layout because label widths are
 * measured with it.
 */
#include "scenes/devtools/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/render/clip_look.h"
#include "scenes/kit/sprite_list.h"

namespace bonewild {

namespace {

using platform::Color;
using platform::Vec2;

// The sheet is drawn in output pixels, one page of the software canvas at a time.
constexpr int kPageW = 1920, kPageH = 1080;
// Comes to 1/3: a point at the sheet's right edge, x = 1920, lands on logical x = 640.
constexpr double kZoom = 640.0 / kPageW;  // canvas logical pixels per sheet pixel
constexpr double kScale = 2;              // pictures at twice their size
constexpr double kLabel = 14;             // label text height
constexpr int kMoments = 6;               // samples per clip strip
// At three bytes a pixel and 1920 across, a sheet of this height takes about 377 MB.
constexpr int kMaxHeight = 65535;         // px; the whole sheet is held in memory once
const Color kBackground{86, 104, 92, 255};
const Color kText{255, 248, 232, 255};
const Color kHeading{255, 226, 122, 255};

using Sheet = SpriteInfo;

// Something to draw at a place on the sheet.
struct Item {
    // The kind decides which fields count. Picture uses `sheet`, `look` and `progress`, with
    // `text` merely carrying the type; Text uses `text`, `size` and `color`; Raw takes its file
    // from `text` and its placement from `raw`, while `at` then serves just to pick the pages it
    // is drawn on.
    enum Kind { Picture, Text, Raw } kind = Picture;
    Vec2 at;
    std::string text;  // label, or the sprite's type
    double size = kLabel;
    Color color = kText;
    const Sheet* sheet = nullptr;
    const platform::LookDef* look = nullptr;
    double progress = 0;
    platform::SpriteParams raw{};  // a picture drawn as given (Raw)
};

// A cursor that fills rows from left to right: (x, y) is the next free corner and `row_h` the
// tallest cell of the open row, which sets how far newline() moves down. An x above 16, the left
// margin, means the row has something in it.
struct Layout {
    std::vector<Item> items;
    double x = 16, y = 16, row_h = 0;
    void newline(double gap = 10) {
        y += row_h + gap;
        x = 16;
        row_h = 0;
    }
    void heading(const std::string& text) {
        if (x > 16) newline(24);
        items.push_back({Item::Text, {16, y}, text, 24, kHeading});
        y += 36;
    }
    // Reserves a cell w x h, wrapping to a new row when the page is full.
    Vec2 cell(double w, double h) {
        // The second test keeps a cell wider than the page from leaving an empty row before it;
        // such a cell starts at the margin and runs off the right side. Otherwise a cell 128 wide
        // at x = 1790 would end at 1918, past the limit of 1904, and wraps.
        if (x + w > kPageW - 16 && x > 16) newline();
        const Vec2 at{x, y};
        x += w + 14;
        row_h = std::max(row_h, h);
        return at;
    }
};

std::string clip_caption(const std::string& name, const platform::ClipDef& clip) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %.2f s%s", clip.length, clip.repeat ? " loop" : "");
    return name + buf;
}

void draw(platform::Canvas& canvas, const Item& it) {
    if (it.kind == Item::Text) {
        canvas.draw_text(it.text, it.at, it.size, it.color, platform::TextAlign::Left);
        return;
    }
    if (it.kind == Item::Raw) {
        canvas.draw_picture(it.text, it.raw);
        return;
    }
    const Sheet& s = *it.sheet;
    platform::SpriteParams p;
    // The layout hands out top-left corners, but a picture is placed by its pivot. With a pivot of
    // (8, 16) the position moves by (16, 32), which puts the corner back on `at`.
    p.pos = it.at + s.pivot * kScale;
    p.pivot = s.pivot;
    p.scale = {kScale, kScale};
    // The first frame of the sheet, which is what a sprite without a look shows.
    p.src = {0, 0, double(s.frame_w), double(s.frame_h)};
    if (it.look) {
        platform::SpriteLook look = platform::sample_look(*it.look, it.progress);
        // A clip may ask for a frame the sheet does not have; the last one is shown then. The
        // clamp needs `frames` to be at least 1.
        look.frame = std::clamp(look.frame, 0, s.frames - 1);
        platform::apply_look(look, p, s.frame_w, s.frame_h);
    }
    canvas.draw_picture(s.file, p);
}

std::string sprite_file(const std::filesystem::path& assets) {
    return (assets / "textures" / "sprites.json").string();
}

}  // namespace

bool write_contact_sheet(platform::Log& log, const std::string& path) {
    return write_contact_sheet(log, path, platform::asset_dir());
}

// The sprite list, clips, anchors, canvas and total height are checked before any drawing, and
// `path` is not written until all pages are gathered, so those failures leave no new picture
// behind.
bool write_contact_sheet(platform::Log& log, const std::string& path,
                         const std::filesystem::path& assets) {
    SpriteList list;
    // Here a value means failure, the reverse of load_file() below, which returns false.
    if (auto problem = load_sprite_list(sprite_file(assets), list)) {
        log.error("Contact sheet: " + *problem);
        return false;
    }
    platform::ClipBook book;
    std::string error;
    if (!book.load_file((assets / "blueprints" / "clips.json").string(), error)) {
        log.error("Contact sheet: " + error);
        return false;
    }
    // The hero's layers hang on two of its anchors.
    if (auto hero = list.find("Player"); hero != list.end() && !hero->second.anchors.empty())
        for (const char* name : {"Skull", "Item"})
            if (!hero->second.anchors.count(name)) {
                // The outfit section reads both anchors with at(), which would throw on a missing
                // one. A hero with no anchors at all passes and simply gets no outfit section.
                log.error("Contact sheet: " + sprite_file(assets) +
                          ": sprite \"Player\": anchors: no \"" + name + "\"");
                return false;
            }
    // A copy that can be sorted by family. Items keep pointers to its elements, so nothing may be
    // added or reordered once the layout has begun.
    std::vector<std::pair<std::string, Sheet>> sheets(list.begin(), list.end());
    // Fighters first, then missiles, then the rest, each family by name.
    auto rank = [](const std::string& g) {
        const char* order[] = {"actor", "missile", "pickup", "scenery", "effect", "ui", "ground"};
        for (int i = 0; i < 7; ++i)
            if (g == order[i]) return i;
        // An unlisted group goes after all the named ones.
        return 7;
    };
    // Stable, so sprites of one family keep the order they had in the list.
    std::stable_sort(sheets.begin(), sheets.end(), [&](const auto& a, const auto& b) {
        return rank(a.second.group) < rank(b.second.group);
    });

    platform::SoftwareCanvas page(log, {double(kPageW), double(kPageH)}, assets);
    if (!page.ok()) {
        log.error("Contact sheet: no software canvas");
        return false;
    }
    platform::Canvas& canvas = page.canvas();
    // Lay out: every sprite with its name, then every clip as a strip.
    Layout lay;
    lay.heading("Sprites (2x)");
    for (const auto& [type, s] : sheets) {
        // As wide as the longer of picture and name, so a long name does not run into the next
        // cell.
        const double w = std::max(s.frame_w * kScale, canvas.text_size(type, kLabel).x);
        // A frame 32 high needs 64 + 14 + 6 = 84: the picture, then the label 4 below it, with 2
        // to spare.
        const Vec2 at = lay.cell(w, s.frame_h * kScale + kLabel + 6);
        lay.items.push_back({Item::Picture, at, type, kLabel, kText, &s});
        lay.items.push_back({Item::Text, {at.x, at.y + s.frame_h * kScale + 4}, type});
    }
    // The hero wearing each skull and holding each weapon, facing both ways: the layers sit
    // where the sprite list's anchors say, and mirror with the hero.
    const Sheet* hero = nullptr;
    for (const auto& [type, s] : sheets)
        if (type == "Player") hero = &s;
    if (hero && !hero->anchors.empty()) {
        lay.heading("The hero with each skull and weapon");
        // Skulls and weapons are paired by index, kong with the club and so on. Both arrays must
        // hold the 14 names that the loop below counts on.
        const char* skulls[] = {"kong",  "rabbit",   "cat", "wolf",  "princess", "spider", "dragon",
                                "metal", "collapse", "sun", "devil", "gold",     "smile",  "king"};
        const char* items[] = {"club",    "knife",      "bow_and_arrow", "pistol",  "axe",
                               "sword",   "rifle",      "shotgun",       "bazooka", "katana",
                               "gatling", "magic_wand", "laser",         "cosmos"};
        const Sheet& h = *hero;
        const SpriteAnchor& skull = h.anchors.at("Skull");
        const SpriteAnchor& item = h.anchors.at("Item");
        for (int i = 0; i < 14; ++i)
            for (bool flip : {false, true}) {
                const Vec2 at = lay.cell(h.frame_w * kScale, h.frame_h * kScale + kLabel + 6);
                // Where the hero's pivot falls on the sheet; the layers are all placed relative to
                // it.
                const Vec2 feet = at + h.pivot * kScale;
                // Places one picture by the distance of its anchor from the hero's pivot.
                // Mirroring turns that distance round and counts the pivot from the other side of
                // the picture, `w` wide: an anchor 4 right of the hero's pivot gives 8, or -8 when
                // flipped, and a pivot at 4 in a picture 16 wide becomes 12.
                auto layer = [&](const std::string& file, Vec2 anchor_at, Vec2 pivot, double w) {
                    Item it{Item::Raw, at, file};
                    Vec2 d = (anchor_at - h.pivot) * kScale;
                    if (flip) d.x = -d.x, pivot.x = w - pivot.x;  // mirrored in place
                    it.raw.pos = feet + d;
                    it.raw.pivot = pivot;
                    it.raw.scale = {kScale, kScale};
                    it.raw.flip_h = flip;
                    lay.items.push_back(it);
                };
                // The hero is its own layer with distance zero. It goes in first because items are
                // drawn in list order, so the skull and then the weapon cover it.
                layer(h.file, h.pivot, h.pivot, h.frame_w);
                // Narrows the hero to the first frame of its sheet. It changes the last item, so
                // it has to follow the hero's layer directly.
                lay.items.back().raw.src = {0, 0, double(h.frame_w), double(h.frame_h)};
                layer(std::string("textures/player/skull_") + skulls[i] + ".png", skull.at,
                      skull.pivot, 16);
                layer(std::string("textures/player/item_") + items[i] + ".png", item.at, item.pivot,
                      16);
                // One caption per pair, under the copy that is not flipped.
                if (!flip)
                    lay.items.push_back(
                        {Item::Text, {at.x, at.y + h.frame_h * kScale + 4}, skulls[i]});
            }
    }
    lay.heading("Clips (" + std::to_string(kMoments) + " moments from start to end)");
    for (const auto& [type, s] : sheets) {
        const auto* clips = book.clips(type);
        if (!clips || clips->empty()) continue;
        if (lay.x > 16) lay.newline(8);
        lay.items.push_back({Item::Text, {16, lay.y}, type, 16, kHeading});
        lay.y += 22;
        for (const auto& [name, clip] : *clips) {
            // Six frames with a gap of 4 after each: a frame 32 wide gives 6 * 68 = 408. The cell
            // is at least 150 wide so that captions of tiny sprites have room.
            const double strip = kMoments * (s.frame_w * kScale + 4);
            const Vec2 at = lay.cell(std::max(strip, 150.0), s.frame_h * kScale + kLabel + 6);
            // Progress runs 0, 0.2, 0.4, 0.6, 0.8, 1, both ends included; dividing by kMoments - 1
            // requires at least two moments.
            for (int i = 0; i < kMoments; ++i)
                lay.items.push_back({Item::Picture,
                                     {at.x + i * (s.frame_w * kScale + 4), at.y},
                                     type,
                                     kLabel,
                                     kText,
                                     &s,
                                     &clip.look,
                                     double(i) / (kMoments - 1)});
            lay.items.push_back(
                {Item::Text, {at.x, at.y + s.frame_h * kScale + 4}, clip_caption(name, clip)});
        }
    }
    // Closes the last row, whose height would otherwise be missing from `y` and cut off the
    // picture.
    lay.newline();
    if (lay.y > kMaxHeight) {
        log.error("Contact sheet: the sheet would be " + std::to_string(std::lround(lay.y)) +
                  " px tall, more than " + std::to_string(kMaxHeight) +
                  ": too many or too large sprites in " + sprite_file(assets));
        return false;
    }
    const int height = int(std::ceil(lay.y));
    // Rounds up: a height of 2500 gives 3579 / 1080 = 3 pages.
    const int pages = (height + kPageH - 1) / kPageH;

    // Draw page by page and gather the pixels; an item that starts above a page may reach
    // into it.
    double tallest = 200;
    for (const auto& [type, s] : sheets) tallest = std::max(tallest, s.frame_h * kScale + 60);
    // Sized for whole pages, since each page is copied in full; the PNG then takes just the first
    // `height` rows.
    std::vector<std::uint8_t> rgb(std::size_t(kPageW) * std::size_t(pages * kPageH) * 3);
    auto& sdl = page.canvas();
    for (int pg = 0; pg < pages; ++pg) {
        sdl.begin_frame();
        sdl.clear(kBackground);
        // Slides the sheet up by one page each time: page 1 is moved by -1080 / 3 = -360 logical
        // pixels.
        sdl.set_transform({{0, -pg * kPageH * kZoom}, kZoom});
        // With `tallest` at 200, page 1 takes items starting from 880 to 2210. An item across a
        // page edge is drawn on both pages, and each keeps its own part.
        const double top = pg * kPageH - tallest, bottom = (pg + 1) * kPageH + 50;
        for (const Item& it : lay.items)
            if (it.at.y >= top && it.at.y <= bottom) draw(sdl, it);
        for (int y = 0; y < kPageH; ++y)
            for (int x = 0; x < kPageW; ++x) {
                const std::uint32_t c = page.pixel(x, y);
                std::uint8_t* d =
                    &rgb[(std::size_t(pg * kPageH + y) * kPageW + std::size_t(x)) * 3];
                // The canvas packs red, green and blue from bit 16 downwards; the top byte is
                // dropped because the file has three channels.
                d[0] = std::uint8_t(c >> 16);
                d[1] = std::uint8_t(c >> 8);
                d[2] = std::uint8_t(c);
            }
    }
    // A large, mostly flat picture: one filter and light compression keep the writing quick.
    if (auto problem = platform::write_png_file(path, {kPageW, height, 3, rgb.data()},
                                                platform::PngEffort::Quick)) {
        log.error("Contact sheet: " + *problem);
        return false;
    }
    log.info("Contact sheet: " + std::to_string(sheets.size()) + " sprites written to " + path);
    return true;
}

}  // namespace bonewild
