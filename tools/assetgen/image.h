// A small RGBA picture with the drawing operations the art generator needs: filled shapes
// shaded in three tones, outlines, soft shadows, copies, and PNG output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba rgb(std::uint32_t hex, std::uint8_t a = 255) {
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), a};
}

// Three tones of one colour of the palette: shadow side, body, lit side.
struct Ramp {
    Rgba dark, mid, light;
};

struct P {
    double x = 0, y = 0;
};

// Which pixels a shape covers: a test on pixel centres.
using Inside = std::function<bool(double x, double y)>;

class Image {
  public:
    Image() = default;
    Image(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * std::size_t(h)) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba get(int x, int y) const { return in(x, y) ? px_[idx(x, y)] : Rgba{}; }
    bool opaque(int x, int y) const { return get(x, y).a > 0; }
    void set(int x, int y, Rgba c) {
        if (in(x, y)) px_[idx(x, y)] = c;
    }
    // Source-over blending.
    void blend(int x, int y, Rgba c);
    const std::vector<Rgba>& pixels() const { return px_; }

    // Flat fills.
    void fill(Rgba c);
    void fill_rect(int x, int y, int w, int h, Rgba c);
    void fill_shape(const Inside& in, Rgba c);
    void fill_ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void fill_poly(const std::vector<P>& pts, Rgba c);
    void line(double x0, double y0, double x1, double y1, double thick, Rgba c);

    // Three-tone fills: lit from the top left, shadowed to the bottom right. `ring` first
    // paints a one-pixel outline around the part, so that parts read apart.
    void shade_ellipse(double cx, double cy, double rx, double ry, const Ramp& r, bool ring = true);
    void shade_shape(const Inside& in, const Ramp& r, bool ring = true);
    void shade_rect(double x, double y, double w, double h, const Ramp& r, bool ring = true);
    void shade_poly(const std::vector<P>& pts, const Ramp& r, bool ring = true);
    void shade_line(double x0, double y0, double x1, double y1, double thick, const Ramp& r,
                    bool ring = true);

    // Draws `src` with its top left at (x, y), blending.
    void blit(const Image& src, int x, int y, std::uint8_t alpha = 255);
    Image flipped_h() const;
    Image scaled(int k) const;  // nearest neighbour, k times
    // Every fully transparent pixel that touches an opaque one (4-neighbours) becomes `c`.
    void outline(Rgba c);
    // A soft oval shadow drawn behind what is already there.
    void shadow_under(double cx, double cy, double rx, double ry);
    // Multiplies every pixel's colour by a factor and mixes it toward grey (a locked look).
    void grey_out(double mix, double darken);
    // Mixes every opaque pixel toward `c` by `t` (0..1), keeping alpha.
    void tint(Rgba c, double t);

  private:
    std::size_t idx(int x, int y) const {
        return std::size_t(y) * std::size_t(w_) + std::size_t(x);
    }
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

bool save_png(const Image& img, const std::string& path);

// Picture inside tests used by shapes.
bool inside_poly(const std::vector<P>& pts, double x, double y);
double seg_distance(double px, double py, double x0, double y0, double x1, double y1);

// A tiny deterministic generator for textures (fixed seeds, same output everywhere).
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * unit(); }
    int pick(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }

  private:
    std::uint64_t s_;
};

std::uint64_t name_seed(const std::string& s);

}  // namespace assetgen
