/*
 * Shapes are rasterised here by asking an Inside test about each pixel's centre, at x + 0.5 and y
 * + 0.5. Flat fills blend one colour over the covered pixels, while three-tone fills overwrite
 * them; the latter first collect the coverage in a Mask, because shading depends on neighbours and
 * on the bounding box. The ring is painted before the tones, so a part drawn later cuts a dark
 * edge into the parts below it. Outline, shadow, grey and tint work on the picture as it stands,
 * so they belong after the drawing they should affect.
 */
#include "tools/assetgen/image.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/palette.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

namespace assetgen {

namespace {

// The pixels a shape covers, with its bounding box.
struct Mask {
    // The box is inclusive at both ends. Reads outside the picture count as uncovered, so a shape
    // cut off by the picture's edge is shaded there as if it ended.
    int w = 0, h = 0;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    std::vector<std::uint8_t> on;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h &&
               on[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
    bool empty() const { return x1 < x0; }
};

// The minimum starts at the far side and the maximum at -1, so the first hit sets both. With no
// hit x1 stays below x0, which is how empty() recognises a shape that covers nothing.
Mask make_mask(int w, int h, const Inside& in) {
    Mask m;
    m.w = w;
    m.h = h;
    m.on.assign(std::size_t(w) * std::size_t(h), 0);
    m.x0 = w;
    m.y0 = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in(x + 0.5, y + 0.5)) {
                m.on[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 1;
                m.x0 = std::min(m.x0, x);
                m.y0 = std::min(m.y0, y);
                m.x1 = std::max(m.x1, x);
                m.y1 = std::max(m.y1, y);
            }
    return m;
}

void paint_ring(Image& img, const Mask& m) {
    if (m.empty()) return;
    // The ring lies outside the shape, so the scan goes one pixel beyond the box. Image::set drops
    // positions outside the picture.
    for (int y = m.y0 - 1; y <= m.y1 + 1; ++y)
        for (int x = m.x0 - 1; x <= m.x1 + 1; ++x)
            if (!m.at(x, y) &&
                (m.at(x - 1, y) || m.at(x + 1, y) || m.at(x, y - 1) || m.at(x, y + 1)))
                img.set(x, y, pal::kInk);
}

// Bands from the edges: the bottom-right rim is in shadow, the top-left rim is lit.
void paint_bands(Image& img, const Mask& m, const Ramp& r) {
    if (m.empty()) return;
    const int hgt = m.y1 - m.y0 + 1;
    // Shapes of 14 rows or more get a shadow two pixels deep. A 20 x 14 rectangle has its last two
    // rows and last two columns dark, and the rest of its top row and left column light.
    const int nd = hgt >= 14 ? 2 : 1;
    for (int y = m.y0; y <= m.y1; ++y)
        for (int x = m.x0; x <= m.x1; ++x) {
            if (!m.at(x, y)) continue;
            bool dark = false;
            for (int k = 1; k <= nd && !dark; ++k) dark = !m.at(x, y + k) || !m.at(x + k, y + k);
            // Shadow wins where both rims meet, and shapes under 4 rows get no lit rim, which
            // leaves room for the body tone.
            bool light = !dark && (!m.at(x, y - 1) || !m.at(x - 1, y - 1)) && hgt >= 4;
            img.set(x, y, dark ? r.dark : light ? r.light : r.mid);
        }
}

}  // namespace

void Image::blend(int x, int y, Rgba c) {
    if (!in(x, y) || c.a == 0) return;
    Rgba& d = px_[idx(x, y)];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha. Alpha 60 over alpha 60 gives 0.235 + 0.235 * 0.765 = 0.415, stored as 106.
    const double sa = c.a / 255.0, da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    auto ch = [&](std::uint8_t s, std::uint8_t t) {
        return std::uint8_t(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), std::uint8_t(std::lround(oa * 255))};
}

void Image::fill(Rgba c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Image::fill_rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c);
}

void Image::fill_shape(const Inside& in, Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (in(x + 0.5, y + 0.5)) blend(x, y, c);
}

static Inside ellipse_test(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        // The floor on the radii keeps a zero radius from dividing by zero.
        const double u = (x - cx) / std::max(rx, 0.01), v = (y - cy) / std::max(ry, 0.01);
        return u * u + v * v <= 1.0;
    };
}

void Image::fill_ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    fill_shape(ellipse_test(cx, cy, rx, ry), c);
}

bool inside_poly(const std::vector<P>& pts, double x, double y) {
    bool c = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const P& a = pts[i];
        const P& b = pts[j];
        // Each edge crossed to the right of the point flips the answer. A horizontal edge fails
        // the first test, so the division never sees equal heights.
        if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) c = !c;
    }
    return c;
}

double seg_distance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / l2 : 0;
    // Clamping to the segment gives lines round ends that reach half the thickness past each end
    // point. A segment of no length becomes a disc.
    t = std::clamp(t, 0.0, 1.0);
    const double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

void Image::fill_poly(const std::vector<P>& pts, Rgba c) {
    if (pts.size() < 3) return;
    fill_shape([&](double x, double y) { return inside_poly(pts, x, y); }, c);
}

void Image::line(double x0, double y0, double x1, double y1, double thick, Rgba c) {
    const double r = thick / 2;
    fill_shape([=](double x, double y) { return seg_distance(x, y, x0, y0, x1, y1) <= r; }, c);
}

void Image::shade_shape(const Inside& in, const Ramp& r, bool ring) {
    Mask m = make_mask(w_, h_, in);
    if (ring) paint_ring(*this, m);
    paint_bands(*this, m, r);
}

void Image::shade_ellipse(double cx, double cy, double rx, double ry, const Ramp& r, bool ring) {
    Mask m = make_mask(w_, h_, ellipse_test(cx, cy, rx, ry));
    if (ring) paint_ring(*this, m);
    if (m.empty()) return;
    // A sphere lit from the top left, cut into three tones.
    const double lx = -0.55, ly = -0.65, lz = 0.52;
    for (int y = m.y0; y <= m.y1; ++y)
        for (int x = m.x0; x <= m.x1; ++x) {
            if (!m.at(x, y)) continue;
            const double u = (x + 0.5 - cx) / std::max(rx, 0.5),
                         v = (y + 0.5 - cy) / std::max(ry, 0.5);
            // Height of the unit sphere above this pixel. At the centre d is 0.52, the body tone;
            // at u = v = -0.5 it is about 0.97, lit; at u = v = 0.5 about -0.23, dark.
            const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
            const double d = u * lx + v * ly + z * lz;
            set(x, y, d < 0.05 ? r.dark : d > 0.72 ? r.light : r.mid);
        }
    if (rx < 2.5 || ry < 2.5) {  // tiny parts: one tone reads better
        for (int y = m.y0; y <= m.y1; ++y)
            for (int x = m.x0; x <= m.x1; ++x)
                if (m.at(x, y)) set(x, y, r.mid);
    }
}

void Image::shade_rect(double x, double y, double w, double h, const Ramp& r, bool ring) {
    shade_shape(
        [=](double px, double py) { return px >= x && py >= y && px < x + w && py < y + h; }, r,
        ring);
}

void Image::shade_poly(const std::vector<P>& pts, const Ramp& r, bool ring) {
    if (pts.size() < 3) return;
    shade_shape([pts](double x, double y) { return inside_poly(pts, x, y); }, r, ring);
}

void Image::shade_line(double x0, double y0, double x1, double y1, double thick, const Ramp& r,
                       bool ring) {
    const double rad = thick / 2;
    shade_shape([=](double x, double y) { return seg_distance(x, y, x0, y0, x1, y1) <= rad; }, r,
                ring);
}

void Image::blit(const Image& src, int x, int y, std::uint8_t alpha) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) {
            Rgba c = src.get(i, j);
            // Scales the source's own alpha, rounding down; 255 leaves it unchanged.
            c.a = std::uint8_t(c.a * alpha / 255);
            blend(x + i, y + j, c);
        }
}

Image Image::flipped_h() const {
    Image o(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) o.set(w_ - 1 - x, y, get(x, y));
    return o;
}

Image Image::scaled(int k) const {
    Image o(w_ * k, h_ * k);
    for (int y = 0; y < o.h_; ++y)
        for (int x = 0; x < o.w_; ++x) o.set(x, y, get(x / k, y / k));
    return o;
}

void Image::outline(Rgba c) {
    // Glows and shadows (half transparent) get no outline.
    auto solid = [this](int x, int y) { return get(x, y).a >= 200; };
    // Positions are gathered first and coloured afterwards. Colouring during the scan would make
    // new outline pixels count as solid and spread the line right and down.
    std::vector<std::size_t> ring;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (get(x, y).a == 0 &&
                (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                ring.push_back(idx(x, y));
    for (std::size_t i : ring) px_[i] = c;
}

void Image::shadow_under(double cx, double cy, double rx, double ry) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            const double d = u * u + v * v;
            // Fully opaque pixels would hide the shadow anyway, so they are left alone.
            if (d > 1 || get(x, y).a == 255) continue;
            const std::uint8_t a = d < 0.55 ? pal::kShadow.a : std::uint8_t(pal::kShadow.a / 2);
            // Behind: the shadow goes under whatever is drawn.
            Rgba top = get(x, y);
            set(x, y, pal::with_alpha(pal::kShadow, a));
            blend(x, y, top);
        }
}

void Image::grey_out(double mix, double darken) {
    for (auto& c : px_) {
        if (c.a == 0) continue;
        const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        // Moves the channel toward the brightness l, then darkens. With mix 1 and darken 0.5,
        // (200, 0, 0) has l = 60 and becomes (30, 30, 30).
        auto f = [&](std::uint8_t v) {
            return std::uint8_t(std::clamp((v + (l - v) * mix) * darken, 0.0, 255.0));
        };
        c = {f(c.r), f(c.g), f(c.b), c.a};
    }
}

void Image::tint(Rgba t, double k) {
    for (auto& c : px_)
        if (c.a) c = pal::with_alpha(pal::mix(c, t, k), c.a);
}

bool save_png(const Image& img, const std::string& path) {
    // The pixels are handed over as raw bytes, so Rgba must stay four bytes in the order r, g, b,
    // a.
    return stbi_write_png(path.c_str(), img.width(), img.height(), 4, img.pixels().data(),
                          img.width() * 4) != 0;
}

std::uint64_t name_seed(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned characters keep bytes above 127 from being sign-extended, and the product wraps at
    // 64 bits, so a name gives the same seed on every platform.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace assetgen
