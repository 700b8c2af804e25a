// What drawing code draws on: the window's renderer or a software surface for headless runs.
// Coordinates are logical pixels; the canvas holds a current transform (the world view).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/vec2.h"

namespace platform {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
    }
};

// Translation and zoom: screen = world * zoom + offset.
struct Transform {
    Vec2 offset;
    double zoom = 1.0;
    constexpr Vec2 apply(Vec2 p) const { return p * zoom + offset; }
    constexpr Vec2 inverse(Vec2 s) const { return (s - offset) / zoom; }
    constexpr Transform then(const Transform& outer) const {
        return {outer.apply(offset), zoom * outer.zoom};
    }
};

// How a picture stays visible where it is hidden or lost on its ground: the part of it that
// pictures drawn after it cover shows through them as a flat-colour silhouette, and a dark ring
// one picture pixel wide lies under it. A zero alpha turns each off.
struct SeeThrough {
    Color silhouette{0, 0, 0, 0};
    std::uint8_t outline_alpha = 0;
    constexpr bool any() const { return silhouette.a > 0 || outline_alpha > 0; }
    constexpr bool operator==(const SeeThrough&) const = default;
};

// Opacities of a picture's pixels (0 to 255), row by row.
struct AlphaMap {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;
    std::uint8_t at(int x, int y) const { return alpha[static_cast<std::size_t>(y) * w + x]; }
    // A size, and an opacity for every pixel of it.
    bool complete() const {
        return w > 0 && h > 0 && alpha.size() >= static_cast<std::size_t>(w) * h;
    }
};

struct SpriteParams {
    Vec2 pos;    // where the picture's pivot goes
    Vec2 pivot;  // in picture pixels, from its top left
    Vec2 scale{1, 1};
    double rotation = 0;  // radians, about the pivot
    bool flip_h = false;
    Color modulate;          // colour factors and opacity
    Rect src;                // part of the picture; w == 0 means all of it
    SeeThrough see_through;  // off unless asked (see tree_renderer.h)
};

enum class TextAlign { Left, Center, Right };

// Where a canvas keeps a picture it has found by name, held by whoever draws the picture again
// and again (a sprite) so that the canvas need not look the name up each time. Only a hint: the
// canvas checks it against the name and, when it is not that picture's (a new name, another
// canvas), finds the picture by name and renews it. Zero: not found yet.
struct PictureHandle {
    std::uint32_t slot = 0;
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual Vec2 logical_size() const = 0;

    virtual void set_transform(const Transform& t) = 0;
    virtual Transform transform() const = 0;

    virtual void clear(Color c) = 0;
    virtual void fill_rect(const Rect& r, Color c) = 0;
    virtual void outline_rect(const Rect& r, Color c) = 0;
    // A picture by file name (relative to the asset directory); cached by the canvas.
    virtual void draw_picture(const std::string& file, const SpriteParams& p) = 0;
    // Size of a picture in pixels, (0, 0) when it cannot be loaded.
    virtual Vec2 picture_size(const std::string& file) = 0;
    // Text with its top at pos.y, aligned about pos.x; size in logical pixels.
    virtual void draw_text(const std::string& text, Vec2 pos, double size, Color c,
                           TextAlign align) = 0;
    virtual Vec2 text_size(const std::string& text, double size) = 0;

    // The same with a handle the caller keeps from call to call. A canvas without handles
    // looks the name up.
    virtual void draw_held_picture(PictureHandle& /*h*/, const std::string& file,
                                   const SpriteParams& p) {
        draw_picture(file, p);
    }
    virtual Vec2 held_picture_size(PictureHandle& /*h*/, const std::string& file) {
        return picture_size(file);
    }

    // For silhouettes and outlines (optional: a canvas without them draws neither).
    // The opacities of a picture's pixels, kept by the canvas; null when it cannot be loaded.
    virtual const AlphaMap* picture_alpha(const std::string& /*file*/) { return nullptr; }
    // Paints `c` (its alpha scaled by each mask value) where the mask is set, placed as a
    // picture of the mask's size would be with `p` (its src ignored).
    virtual void draw_mask(const AlphaMap& /*mask*/, const SpriteParams& /*p*/, Color /*c*/) {}
};

}  // namespace platform
