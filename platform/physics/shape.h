// Collision shapes (circles and axis-aligned rectangles placed at an offset from their node),
// collision layers, and the geometry that bodies, areas and rays share.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/vec2.h"

namespace platform {

// Which layers a body or area is on, and which layers it collides with or sees: 32 bits.
using LayerMask = std::uint32_t;
constexpr LayerMask layer_bit(int i) {
    return i >= 0 && i < 32 ? LayerMask{1} << i : 0;
}
constexpr LayerMask kAllLayers = ~LayerMask{0};

struct Shape {
    enum class Kind : std::uint8_t { Circle, Rect };
    Kind kind = Kind::Circle;
    Vec2 offset;        // centre of the shape, relative to the node's position
    double radius = 0;  // circle
    Vec2 half_size;     // rectangle: half the width and half the height

    static Shape circle(double radius, Vec2 offset = {}) {
        return Shape{Kind::Circle, offset, radius, {}};
    }
    static Shape rect(double width, double height, Vec2 offset = {}) {
        return Shape{Kind::Rect, offset, 0, {width / 2, height / 2}};
    }
    // Half the size of the bounding box.
    Vec2 half_extents() const { return kind == Kind::Circle ? Vec2{radius, radius} : half_size; }
    // Finite offset and sizes, none negative.
    bool valid() const;
};

struct Aabb {
    Vec2 min, max;
    static Aabb around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    Aabb merged(const Aabb& o) const;
};

namespace geometry {

// The set of points where one shape's centre overlaps another shape: a box with rounded corners
// (half size `half`, corner radius `radius`), centred on the other shape's centre. Two circles
// give a circle, a circle and a rectangle a rounded rectangle, two rectangles a rectangle.
struct RoundedBox {
    Vec2 half;
    double radius = 0;
};
RoundedBox minkowski(const Shape& a, const Shape& b);
// A point (a ray) against a shape.
RoundedBox of_point_against(const Shape& s);

// Negative inside, zero on the edge, positive outside; p relative to the box's centre.
double signed_distance(Vec2 p, const RoundedBox& b);
// Direction in which the distance grows fastest at p (the way out of the box).
Vec2 outward_normal(Vec2 p, const RoundedBox& b);

struct SweepHit {
    double t;     // fraction of the motion at first contact, in [0, 1]
    Vec2 normal;  // the box's surface normal at the contact
};
// First contact of the point p moving by d with the box, for p outside it.
std::optional<SweepHit> sweep(Vec2 p, Vec2 d, const RoundedBox& b);

// First contact of the point p moving by d with the circle of radius r about the origin, for t
// in [0, 1] (at once when p starts inside). Inline: moves test it for most pairs of circles.
inline std::optional<SweepHit> sweep_circle(Vec2 p, Vec2 d, double r) {
    const double a = d.dot(d);
    const double b = p.dot(d);
    const double k = p.dot(p) - r * r;
    if (a == 0 || b >= 0) {
        if (k > 0) return std::nullopt;  // outside and not approaching
    }
    if (k <= 0) return SweepHit{0, p.normalized()};
    const double disc = b * b - a * k;
    if (disc < 0) return std::nullopt;
    const double t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    return SweepHit{t, (p + d * t) / r};
}

}  // namespace geometry
}  // namespace platform
