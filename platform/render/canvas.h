// What drawing code draws on: the window's renderer or a software surface for headless runs.
// Coordinates are logical pixels; the canvas holds a current transform (the world view).
#pragma once

#include <cstdint>
#include <string>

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

struct SpriteParams {
    Vec2 pos;    // where the picture's pivot goes
    Vec2 pivot;  // in picture pixels, from its top left
    Vec2 scale{1, 1};
    double rotation = 0;  // radians, about the pivot
    bool flip_h = false;
    Color modulate;  // colour factors and opacity
    Rect src;        // part of the picture; w == 0 means all of it
};

enum class TextAlign { Left, Center, Right };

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
};

}  // namespace platform
