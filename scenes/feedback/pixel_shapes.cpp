#include "scenes/feedback/pixel_shapes.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace bonewild {
namespace {

using platform::Vec2;

double cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// How far inside the triangle (a, b, c) the point lies, in px (negative outside).
double inside_by(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    double least = 1e9;
    for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        const double len = (v - u).length();
        if (len <= 0) return -1;
        least = std::min(least, cross(u, v, p) / len);
    }
    return least;
}

void cell(platform::Canvas& canvas, double x, double y, platform::Color c) {
    canvas.fill_rect({x, y, 1, 1}, c);
}

platform::Color with_alpha(platform::Color c, std::uint8_t a) {
    c.a = static_cast<std::uint8_t>(c.a * a / 255);
    return c;
}

}  // namespace

void draw_arrow_head(platform::Canvas& canvas, Vec2 at, double degrees, double length,
                     platform::Color fill) {
    const double r = degrees * std::numbers::pi / 180;
    const Vec2 d{std::cos(r), std::sin(r)};
    const Vec2 n{-d.y, d.x};
    const double half = length / 2;
    Vec2 tip = at + d * half, left = at - d * half + n * (length * 0.6),
         right = at - d * half - n * (length * 0.6);
    // Clockwise on the screen, so that inside is the positive side of every edge.
    if (cross(tip, left, right) < 0) std::swap(left, right);
    const double lo_x = std::floor(std::min({tip.x, left.x, right.x})) - 2;
    const double hi_x = std::ceil(std::max({tip.x, left.x, right.x})) + 2;
    const double lo_y = std::floor(std::min({tip.y, left.y, right.y})) - 2;
    const double hi_y = std::ceil(std::max({tip.y, left.y, right.y})) + 2;
    for (double y = lo_y; y <= hi_y; ++y)
        for (double x = lo_x; x <= hi_x; ++x) {
            const double k = inside_by(tip, left, right, {x + 0.5, y + 0.5});
            if (k >= 0.5)
                cell(canvas, x, y, fill);
            else if (k >= -0.9)
                cell(canvas, x, y, with_alpha(kInk, fill.a));
        }
}

void draw_ground_ring(platform::Canvas& canvas, Vec2 at, double rx, platform::Color fill) {
    const double ry = std::max(1.0, rx / 2);
    const double ox = std::round(at.x), oy = std::round(at.y);
    for (double y = -ry - 2; y <= ry + 2; ++y)
        for (double x = -rx - 2; x <= rx + 2; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Distance from the ellipse's rim, roughly in px.
            const double rim = (std::sqrt((px * px) / (rx * rx) + (py * py) / (ry * ry)) - 1) * ry;
            if (std::abs(rim) <= 0.55)
                cell(canvas, ox + x, oy + y, fill);
            else if (std::abs(rim) <= 1.4)
                cell(canvas, ox + x, oy + y, with_alpha(kInk, fill.a));
        }
}

void draw_outlined_text(platform::Canvas& canvas, const std::string& text, Vec2 at, double size,
                        platform::Color fill) {
    const Vec2 measured = canvas.text_size(text, size);
    const double h = measured.y > 0 ? measured.y : size;
    const Vec2 top{at.x, at.y - h};
    const platform::Color ink = with_alpha(kInk, fill.a);
    for (Vec2 o : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}})
        canvas.draw_text(text, top + o, size, ink, platform::TextAlign::Center);
    canvas.draw_text(text, top, size, fill, platform::TextAlign::Center);
}

}  // namespace bonewild
