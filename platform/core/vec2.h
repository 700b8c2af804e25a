// A 2D vector in pixels.
#pragma once

#include <cmath>

namespace platform {

// Plain value type for points, offsets and directions: operators return new vectors except += and
// -=, and length, distance and direction all build on length_squared.
struct Vec2 {
    double x = 0;
    double y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of both coordinates with no tolerance, so 0.1 + 0.2 differs from 0.3.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr double dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr double length_squared() const { return x * x + y * y; }
    double length() const { return std::sqrt(length_squared()); }
    double distance_to(Vec2 o) const { return (o - *this).length(); }
    Vec2 normalized() const {
        double l = length();
        // The test keeps a zero vector from dividing by zero; {3, 4} has length 5 and gives {0.6,
        // 0.8}.
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    // Unit vector from this point toward `to` (zero when equal).
    Vec2 direction_to(Vec2 to) const { return (to - *this).normalized(); }
    // Radians from the x axis toward the y axis, between -pi and pi: {0, 2} gives pi/2.
    double angle() const { return std::atan2(y, x); }
};

}  // namespace platform
