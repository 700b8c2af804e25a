/*
 * Turns contact between two shapes into a question about one point and one rounded box. minkowski
 * adds up both sizes, and the point is one shape's centre relative to the other's. From there
 * signed_distance and outward_normal give the depth and the way out, and sweep gives the first
 * contact along a motion.
 */
#include "platform/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Zero counts as positive, so a point on an axis still gets a unit normal.
double sign_of(double v) {
    return v < 0 ? -1.0 : 1.0;
}

// Entry of p + t d into the box |x| <= h.x, |y| <= h.y, for t in [0, 1].
std::optional<geometry::SweepHit> sweep_box(Vec2 p, Vec2 d, Vec2 h) {
    // Each axis allows an interval of t, and the box is met where the intervals overlap. With p
    // (-5, 0), d (10, 0) and h (2, 2), x allows 0.3 to 0.7, so the hit is at 0.3 with normal (-1,
    // 0).
    double t_in = -INFINITY, t_out = INFINITY;
    Vec2 n;
    const double ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y}, hs[2] = {h.x, h.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without motion on this axis there is nothing to divide by: p is outside the slab for
        // good, or the axis sets no limit.
        if (ds[axis] == 0) {
            if (std::abs(ps[axis]) > hs[axis]) return std::nullopt;
            continue;
        }
        double a = (-hs[axis] - ps[axis]) / ds[axis];
        double b = (hs[axis] - ps[axis]) / ds[axis];
        if (a > b) std::swap(a, b);
        if (a > t_in) {
            t_in = a;
            n = axis == 0 ? Vec2{-sign_of(ds[0]), 0} : Vec2{0, -sign_of(ds[1])};
        }
        t_out = std::min(t_out, b);
    }
    if (t_in > t_out || t_out < 0 || t_in > 1) return std::nullopt;
    return geometry::SweepHit{std::max(t_in, 0.0), n};
}

}  // namespace

bool Shape::valid() const {
    return finite(offset) && std::isfinite(radius) && radius >= 0 && finite(half_size) &&
           half_size.x >= 0 && half_size.y >= 0;
}

Aabb Aabb::merged(const Aabb& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

namespace geometry {

// A circle of radius 3 and a 10 by 4 rectangle give half (5, 2) and radius 3.
RoundedBox minkowski(const Shape& a, const Shape& b) {
    RoundedBox r;
    if (a.kind == Shape::Kind::Circle)
        r.radius += a.radius;
    else
        r.half += a.half_size;
    if (b.kind == Shape::Kind::Circle)
        r.radius += b.radius;
    else
        r.half += b.half_size;
    return r;
}

RoundedBox of_point_against(const Shape& s) {
    return s.kind == Shape::Kind::Circle ? RoundedBox{{}, s.radius} : RoundedBox{s.half_size, 0};
}

// With half (5, 2) and radius 3, the point (9, 5) is (4, 3) beyond the core, so 5 - 3 = 2 outside.
double signed_distance(Vec2 p, const RoundedBox& b) {
    const double qx = std::abs(p.x) - b.half.x;
    const double qy = std::abs(p.y) - b.half.y;
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - b.radius;
}

Vec2 outward_normal(Vec2 p, const RoundedBox& b) {
    const double qx = std::abs(p.x) - b.half.x;
    const double qy = std::abs(p.y) - b.half.y;
    if (qx > 0 || qy > 0) {
        Vec2 o{std::max(qx, 0.0) * sign_of(p.x), std::max(qy, 0.0) * sign_of(p.y)};
        return o.normalized();
    }
    // Inside the core box: out through the nearest side.
    return qx >= qy ? Vec2{sign_of(p.x), 0} : Vec2{0, sign_of(p.y)};
}

std::optional<SweepHit> sweep(Vec2 p, Vec2 d, const RoundedBox& b) {
    // The rounded box is the union of two crossed boxes and four corner circles; the first
    // contact with the union is the earliest contact with any of them.
    std::optional<SweepHit> best;
    auto consider = [&](std::optional<SweepHit> h) {
        // On equal t the earlier candidate stays, so a side's normal wins over a corner's.
        if (h && (!best || h->t < best->t)) best = h;
    };
    const double r = b.radius;
    if (r == 0) return sweep_box(p, d, b.half);
    if (b.half.y > 0) consider(sweep_box(p, d, {b.half.x + r, b.half.y}));
    if (b.half.x > 0) consider(sweep_box(p, d, {b.half.x, b.half.y + r}));
    if (b.half.x == 0 && b.half.y == 0) {
        consider(sweep_circle(p, d, r));
    } else {
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0})
                consider(sweep_circle(p - Vec2{sx * b.half.x, sy * b.half.y}, d, r));
    }
    return best;
}

}  // namespace geometry
}  // namespace platform
