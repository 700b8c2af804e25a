/*
 * Passes pictures through to the inner canvas while noting the marked ones, and the unmarked ones
 * whose bounds overlap a marked one already noted. A cheap circle test comes first, so that the
 * opacity map is fetched only for pictures that may matter. Placement maps between a picture's
 * pixels and the canvas; finish() uses it to carry each opaque pixel of a marked picture onto the
 * canvas and from there into the covering pictures. It must run after the pass has drawn its
 * pictures, since it paints on top and empties both lists.
 */
#include "platform/render/see_through.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A pixel at least this opaque hides what lies under it, and counts as the picture's own.
constexpr std::uint8_t kOpaque = 128;

bool overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool opaque(const AlphaMap& a, const Placement& at, int u, int v) {
    return a.at(at.src_x() + u, at.src_y() + v) >= kOpaque;
}

Color scaled(Color c, std::uint8_t opacity) {
    c.a = static_cast<std::uint8_t>(c.a * opacity / 255);
    return c;
}

}  // namespace

Placement::Placement(const SpriteParams& p, const Transform& t, Vec2 picture_size) {
    // As the canvases draw: a negative scale mirrors, the pivot stays where it is.
    flip_ = p.flip_h != (p.scale.x < 0);
    // The sign of the x scale already went into flip_, where it cancels an explicit flip, so only
    // magnitudes are kept. No vertical mirroring is modelled.
    scale_ = {std::abs(p.scale.x), std::abs(p.scale.y)};
    pivot_ = p.pivot;
    zoom_ = t.zoom;
    at_ = t.apply(p.pos);
    cos_ = std::cos(p.rotation);
    sin_ = std::sin(p.rotation);
    w_ = static_cast<int>(picture_size.x), h_ = static_cast<int>(picture_size.y);
    if (p.src.w > 0 && p.src.h > 0) {
        src_x_ = std::clamp(static_cast<int>(p.src.x), 0, w_);
        src_y_ = std::clamp(static_cast<int>(p.src.y), 0, h_);
        // Cuts the source rectangle at the picture's edge, so later reads stay inside the opacity
        // map: a source 32 wide starting at 48 in a picture 64 wide leaves 16.
        w_ = std::min(static_cast<int>(p.src.w), w_ - src_x_);
        h_ = std::min(static_cast<int>(p.src.h), h_ - src_y_);
    }
}

Vec2 Placement::to_canvas(Vec2 texel) const {
    // Mirroring happens within the source rectangle and before the pivot is subtracted, so the
    // pivot itself is not mirrored. With a width of 16, x = 3 becomes 13.
    const double fx = flip_ ? w_ - texel.x : texel.x;
    const Vec2 local{(fx - pivot_.x) * scale_.x, (texel.y - pivot_.y) * scale_.y};
    return at_ + Vec2{local.x * cos_ - local.y * sin_, local.x * sin_ + local.y * cos_} * zoom_;
}

std::optional<Vec2> Placement::to_texel(Vec2 canvas_point) const {
    if (scale_.x == 0 || scale_.y == 0 || zoom_ == 0) return std::nullopt;
    const Vec2 d = (canvas_point - at_) / zoom_;
    // Undoes to_canvas() in reverse order, turning back by the same angle. The result may lie
    // outside the source rectangle; callers must check the range.
    const Vec2 local{d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_};
    const double fx = local.x / scale_.x + pivot_.x;
    return Vec2{flip_ ? w_ - fx : fx, local.y / scale_.y + pivot_.y};
}

Rect Placement::bounds() const {
    const Vec2 corners[4] = {to_canvas({0, 0}), to_canvas({double(w_), 0}),
                             to_canvas({0, double(h_)}), to_canvas({double(w_), double(h_)})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

template <class Size>
bool SeeThroughCanvas::concerns(const SpriteParams& p, Size&& size) {
    return p.see_through.any() || (!marked_.empty() && near_marked(size(), p));
}

void SeeThroughCanvas::draw_picture(const std::string& file, const SpriteParams& p) {
    // Noted before the inner draw, so that the ring keep() may paint ends up under the picture.
    if (concerns(p, [&] { return inner_.picture_size(file); })) keep(file, p);
    inner_.draw_picture(file, p);
}

void SeeThroughCanvas::draw_held_picture(PictureHandle& h, const std::string& file,
                                         const SpriteParams& p) {
    if (concerns(p, [&] { return inner_.held_picture_size(h, file); })) keep(file, p);
    inner_.draw_held_picture(h, file, p);
}

// Notes a marked picture, or one that covers a marked one, before it is drawn.
void SeeThroughCanvas::keep(const std::string& file, const SpriteParams& p) {
    const bool marked = p.see_through.any();
    const AlphaMap* alpha = inner_.picture_alpha(file);
    // Without an opacity map the picture is still drawn, but gets no ring or silhouette and hides
    // nothing. The map is held by pointer until finish(), so it must stay valid that long.
    if (!alpha || alpha->w == 0) return;
    const Transform t = inner_.transform();
    Placement at(p, t, {double(alpha->w), double(alpha->h)});
    const Rect bounds = at.bounds();
    if (marked) {
        // A marked picture goes into this list only, so it does not count as a cover for another
        // marked one.
        marked_.push_back({alpha, at, bounds, p, t});
        if (p.see_through.outline_alpha > 0) draw_outline(marked_.back());
    } else if (std::any_of(marked_.begin(), marked_.end(),
                           [&](const Drawn& m) { return overlap(m.bounds, bounds); })) {
        covers_.push_back({alpha, at, bounds, p, t});
    }
}

bool SeeThroughCanvas::near_marked(Vec2 size, const SpriteParams& p) {
    const Transform t = inner_.transform();
    const double rx = std::max(std::abs(p.pivot.x), std::abs(size.x - p.pivot.x));
    const double ry = std::max(std::abs(p.pivot.y), std::abs(size.y - p.pivot.y));
    // Radius of a circle about the pivot that reaches the farthest corner at any rotation, plus
    // one as margin. A 32 x 32 picture with its pivot at the centre, unscaled, gives about 23.6.
    // For a sheet the whole size is used, which can only enlarge the circle; keep() then tests the
    // real bounds.
    const double r = std::hypot(rx * p.scale.x, ry * p.scale.y) * std::abs(t.zoom) + 1;
    const Vec2 at = t.apply(p.pos);
    const Rect around{at.x - r, at.y - r, 2 * r, 2 * r};
    return std::any_of(marked_.begin(), marked_.end(),
                       [&](const Drawn& m) { return overlap(m.bounds, around); });
}

// The ring: the pixels next to the picture's own (left, right, above, below) that are not its
// own, in a mask one pixel larger on every side.
void SeeThroughCanvas::draw_outline(const Drawn& d) {
    const Placement& at = d.at;
    const int w = at.w(), h = at.h();
    mask_.w = w + 2, mask_.h = h + 2;
    mask_.alpha.assign(static_cast<std::size_t>(mask_.w) * mask_.h, 0);
    auto own = [&](int u, int v) {
        // The range check comes first because a neighbour outside the source rectangle may be a
        // pixel of the next frame on the sheet.
        return u >= 0 && v >= 0 && u < w && v < h && opaque(*d.alpha, at, u, v);
    };
    for (int v = -1; v <= h; ++v)
        for (int u = -1; u <= w; ++u)
            if (!own(u, v) && (own(u - 1, v) || own(u + 1, v) || own(u, v - 1) || own(u, v + 1)))
                mask_.alpha[static_cast<std::size_t>(v + 1) * mask_.w + (u + 1)] = 255;
    SpriteParams p = d.params;
    // The mask has one extra pixel on the left and top, so the pivot moves by one to keep the ring
    // aligned with the picture.
    p.pivot += Vec2{1, 1};
    inner_.draw_mask(mask_, p,
                     scaled({0, 0, 0, d.params.see_through.outline_alpha}, d.params.modulate.a));
}

bool SeeThroughCanvas::covered(Vec2 point) const {
    for (const Drawn& c : covers_) {
        if (!c.bounds.contains(point)) continue;
        const auto t = c.at.to_texel(point);
        if (!t) continue;
        // floor, not a plain cast: a cast would turn -0.3 into 0 and count a point just outside
        // the picture as inside.
        const int u = static_cast<int>(std::floor(t->x)), v = static_cast<int>(std::floor(t->y));
        if (u >= 0 && v >= 0 && u < c.at.w() && v < c.at.h() && opaque(*c.alpha, c.at, u, v))
            return true;
    }
    return false;
}

void SeeThroughCanvas::finish() {
    const Transform saved = inner_.transform();
    for (const Drawn& m : marked_) {
        const Color colour = m.params.see_through.silhouette;
        if (colour.a == 0 || covers_.empty()) continue;
        const Placement& at = m.at;
        mask_.w = at.w(), mask_.h = at.h();
        mask_.alpha.assign(static_cast<std::size_t>(mask_.w) * mask_.h, 0);
        bool any = false;
        // Each pixel is tested at its centre, hence the 0.5, so rounding at a shared pixel edge
        // does not decide which covering pixel is read.
        for (int v = 0; v < at.h(); ++v)
            for (int u = 0; u < at.w(); ++u)
                if (opaque(*m.alpha, at, u, v) && covered(at.to_canvas({u + 0.5, v + 0.5}))) {
                    mask_.alpha[static_cast<std::size_t>(v) * mask_.w + u] = 255;
                    any = true;
                }
        if (!any) continue;
        // Marked pictures may have been drawn under different transforms, so each silhouette is
        // painted under its own; the caller's is restored after the loop.
        inner_.set_transform(m.transform);
        inner_.draw_mask(mask_, m.params, scaled(colour, m.params.modulate.a));
    }
    inner_.set_transform(saved);
    marked_.clear();
    covers_.clear();
}

}  // namespace platform
