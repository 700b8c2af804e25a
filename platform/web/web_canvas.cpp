/*
 * Draws the game's logical picture on the page's canvas: the C++ side works out places and
 * colours, and the EM_JS functions carry them to the 2D context. begin_frame must come first in a
 * frame, since it fits viewport_, resets transform_ and sets the clip. Positions pass through
 * transform_ and then viewport_ to reach device pixels. Files are loaded on first use into
 * pictures_, whose ids name the decoded pictures on the page. Pictures and masks share copy() and
 * bw_draw, a mask going in as id -1.
 */
#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/core/whole_file.h"

// The page's side (page.js keeps the state in Module.bw: the 2D context, the decoded
// pictures by file name, the tinted copies).
// clang-format off
EM_JS(void, bw_begin_frame, (double ax, double ay, double aw, double ah), {
    const bw = Module.bw, c = bw.ctx, el = c.canvas;
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(el.clientWidth * dpr)), h = Math.max(1, Math.round(el.clientHeight * dpr));
    if (bw.clipped) { c.restore(); bw.clipped = false; }
    if (el.width !== w || el.height !== h) { el.width = w; el.height = h; }
    c.imageSmoothingEnabled = false;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.fillStyle = "#000";
    c.fillRect(0, 0, w, h);
    c.save();
    c.beginPath();
    c.rect(ax, ay, aw, ah);
    c.clip();
    bw.clipped = true;
});
// The same rounding as in bw_begin_frame, so the viewport is fitted to the size the canvas is
// about to get. An element of no width counts as 1.
EM_JS(double, bw_output_width, (), {
    const el = Module.bw.ctx.canvas;
    return Math.max(1, Math.round(el.clientWidth * (window.devicePixelRatio || 1)));
});
EM_JS(double, bw_output_height, (), {
    const el = Module.bw.ctx.canvas;
    return Math.max(1, Math.round(el.clientHeight * (window.devicePixelRatio || 1)));
});
EM_JS(double, bw_css_width, (), { return Module.bw.ctx.canvas.clientWidth; });
EM_JS(double, bw_css_height, (), { return Module.bw.ctx.canvas.clientHeight; });
// With copy set the colour replaces what is there, alpha included. That mode also wipes the rest
// of the clip region, so it is put back at once: left on, a later fill would erase the frame
// around it.
EM_JS(void, bw_fill, (double x, double y, double w, double h, int r, int g, int b, int a, int copy), {
    const c = Module.bw.ctx;
    c.globalAlpha = 1;
    if (copy) c.globalCompositeOperation = "copy";
    c.fillStyle = "rgba(" + r + "," + g + "," + b + "," + (a / 255) + ")";
    c.fillRect(x, y, w, h);
    if (copy) c.globalCompositeOperation = "source-over";
});
EM_JS(int, bw_picture, (const char* file, int id), {
    return Module.bw.adopt(UTF8ToString(file), id) ? 1 : 0;
});
// r & g & b is 255 only when all three are 255, so white takes the untinted picture, while 255,
// 254, 255 gives 254 and a tinted copy. The mask ignores r, g and b. rot is in radians, and cx, cy
// count from the box's corner dx, dy.
EM_JS(void, bw_draw, (int id, double sx, double sy, double sw, double sh, double dx, double dy,
                      double dw, double dh, double rot, double cx, double cy, int flip, int r,
                      int g, int b, int a), {
    const bw = Module.bw, c = bw.ctx;
    const img = id < 0 ? bw.mask : (r & g & b) === 255 ? bw.pics[id] : bw.tinted(id, r, g, b);
    if (!img) return;
    c.globalAlpha = a / 255;
    if (rot === 0 && !flip) {
        c.drawImage(img, sx, sy, sw, sh, dx, dy, dw, dh);
        return;
    }
    // Turned about the pivot, mirrored within its own rectangle.
    c.save();
    c.translate(dx + cx, dy + cy);
    c.rotate(rot);
    c.translate(-cx, -cy);
    if (flip) { c.translate(dw, 0); c.scale(-1, 1); }
    c.drawImage(img, sx, sy, sw, sh, 0, 0, dw, dh);
    c.restore();
});
// x is the left edge, centre or right edge of the box for align 0, 1 or anything else; y is its
// top. With x 200, a widest line of 100 and another of 60, centring puts the box at 150 and the
// shorter line at 170; right alignment gives 100 and 140.
EM_JS(void, bw_text, (const char* text, double x, double y, int px, int r, int g, int b, int a,
                      int align, double ascent, double skip), {
    const c = Module.bw.ctx;
    c.globalAlpha = 1;
    c.font = px + "px BonewildSans";
    c.textBaseline = "alphabetic";
    const lines = UTF8ToString(text).split("\n");
    // The lines share one box as wide as the widest, each aligned within it.
    let width = 0;
    for (const l of lines) width = Math.max(width, c.measureText(l).width);
    const left = align === 0 ? x : align === 1 ? Math.round(x - width / 2) : Math.round(x - width);
    c.fillStyle = "rgba(" + r + "," + g + "," + b + "," + (a / 255) + ")";
    lines.forEach((l, i) => {
        const lw = c.measureText(l).width;
        const lx = align === 0 ? left : align === 1 ? left + (width - lw) / 2 : left + width - lw;
        c.fillText(l, lx, y + ascent + i * skip);
    });
});
EM_JS(double, bw_text_width, (const char* text, int px), {
    const c = Module.bw.ctx;
    c.font = px + "px BonewildSans";
    let width = 0;
    for (const l of UTF8ToString(text).split("\n")) width = Math.max(width, c.measureText(l).width);
    return Math.ceil(width);
});
// The opacities of a decoded picture, one byte a pixel.
EM_JS(int, bw_alpha, (int id, unsigned char* out, int w, int h), {
    const img = Module.bw.pics[id];
    if (!img || img.width !== w || img.height !== h) return 0;
    const c = new OffscreenCanvas(w, h).getContext("2d", { willReadFrequently: true });
    c.drawImage(img, 0, 0);
    const d = c.getImageData(0, 0, w, h).data;
    for (let i = 0, n = w * h; i < n; ++i) HEAPU8[out + i] = d[4 * i + 3];
    return 1;
});
// RGBA rows into the one mask picture (grown as needed) that bw_draw draws as id -1.
EM_JS(void, bw_set_mask, (const unsigned char* rgba, int w, int h), {
    const bw = Module.bw;
    if (!bw.mask || bw.mask.width < w || bw.mask.height < h) {
        // Each side grows on its own and never shrinks: 40 by 10 followed by 10 by 40 makes 40 by
        // 40. Pixels of an earlier, larger mask may stay outside the new w by h, so a draw must
        // take its source from that part alone.
        bw.mask = new OffscreenCanvas(Math.max(w, bw.mask ? bw.mask.width : 0),
                                      Math.max(h, bw.mask ? bw.mask.height : 0));
        bw.maskCtx = bw.mask.getContext("2d");
    }
    const px = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + w * h * 4)), w, h);
    bw.maskCtx.putImageData(px, 0, 0);
});
EM_JS(int, bw_read_pixels, (unsigned char* out, int w, int h), {
    const c = Module.bw.ctx;
    if (c.canvas.width !== w || c.canvas.height !== h) return 0;
    HEAPU8.set(c.getImageData(0, 0, w, h).data, out);
    return 1;
});
// clang-format on

namespace platform {
namespace {

// Side of the placeholder drawn for a picture that cannot be loaded, in logical pixels.
constexpr double kPlaceholderSide = 16;
// DejaVu Sans's ascent and line height in ems, as the desktop's font library reports them.
constexpr double kAscentEm = 1901.0 / 2048;
constexpr double kLineEm = 2384.0 / 2048;

}  // namespace

WebCanvas::WebCanvas(Log& log, std::filesystem::path assets)
    : log_(log), assets_(std::move(assets)) {
    // Fits the viewport at once, so that text can be measured before the first frame. Module.bw
    // and its context must exist by now.
    begin_frame();
}

Vec2 WebCanvas::css_size() {
    return {bw_css_width(), bw_css_height()};
}

void WebCanvas::begin_frame() {
    viewport_ = fit_viewport({bw_output_width(), bw_output_height()});
    transform_ = {};
    const Rect a = viewport_.area();
    bw_begin_frame(std::round(a.x), std::round(a.y), std::round(a.w), std::round(a.h));
}

bool WebCanvas::save_png(const std::string& path) {
    const int w = static_cast<int>(bw_output_width()), h = static_cast<int>(bw_output_height());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    if (!bw_read_pixels(rgba.data(), w, h)) {
        log_.error("Screenshot: the canvas changed its size while it was read");
        return false;
    }
    if (auto problem = write_png_file(path, {w, h, 4, rgba.data()})) {
        log_.error("Screenshot: " + *problem);
        return false;
    }
    log_.info("Screenshot written to " + path);
    return true;
}

// Whole output pixels, cut as the desktop's software renderer cuts them: pixel art meets the
// screen's pixels without soft edges.
Rect WebCanvas::to_output(const Rect& r) const {
    const Vec2 p = viewport_.to_output(transform_.apply({r.x, r.y}));
    const double k = transform_.zoom * viewport_.scale;
    // Place and size are cut separately: at a total factor of 2.5, with no bars or shift, x 1 and
    // width 3 become 2.5 and 7.5, then 2 and 7.
    return {std::trunc(p.x), std::trunc(p.y), std::trunc(r.w * k), std::trunc(r.h * k)};
}

void WebCanvas::clear(Color c) {
    const Rect a = viewport_.area();
    bw_fill(std::round(a.x), std::round(a.y), std::round(a.w), std::round(a.h), c.r, c.g, c.b, c.a,
            1);
}

void WebCanvas::fill_rect(const Rect& r, Color c) {
    if (c.a == 0) return;
    const Rect o = to_output(r);
    bw_fill(o.x, o.y, o.w, o.h, c.r, c.g, c.b, c.a, 0);
}

void WebCanvas::outline_rect(const Rect& r, Color c) {
    if (c.a == 0) return;
    const Rect o = to_output(r);
    // One logical pixel wide, like the pictures' pixels.
    const double t = std::max(1.0, std::floor(viewport_.scale * transform_.zoom));
    bw_fill(o.x, o.y, o.w, t, c.r, c.g, c.b, c.a, 0);
    bw_fill(o.x, o.y + o.h - t, o.w, t, c.r, c.g, c.b, c.a, 0);
    // The side bars start below the top bar and end above the bottom one, so a translucent colour
    // is not blended twice at the corners: with t 2 and a height of 20 they are 16 tall.
    bw_fill(o.x, o.y + t, t, o.h - 2 * t, c.r, c.g, c.b, c.a, 0);
    bw_fill(o.x + o.w - t, o.y + t, t, o.h - 2 * t, c.r, c.g, c.b, c.a, 0);
}

// An id is used up only on success, so a failed load leaves next_id_ for the next picture and its
// own entry keeps id -1. The returned reference stays valid while other files are added, as
// unordered_map does not move its elements.
WebCanvas::Picture& WebCanvas::picture(const std::string& file) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    Picture pic;
    const std::filesystem::path path = assets_ / file;
    std::string problem;
    const auto bytes = read_regular_file(path, problem);
    const auto size = bytes ? png_size(*bytes) : std::nullopt;
    if (bytes && !size) problem = "is not a PNG picture";
    if (size && (size->width > kMaxPictureSide || size->height > kMaxPictureSide))
        problem = "is larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
    else if (size && !bw_picture(file.c_str(), next_id_))
        problem = "was not decoded by the page";
    else if (size)
        pic = {next_id_++, size->width, size->height};
    // Logged once: the failed load stays in the cache.
    if (pic.id < 0) log_.error("Picture " + path.string() + " cannot be loaded: " + problem);
    return pictures_.emplace(file, pic).first->second;
}

Vec2 WebCanvas::picture_size(const std::string& file) {
    const Picture& p = picture(file);
    if (p.id < 0) return {};
    return {static_cast<double>(p.w), static_cast<double>(p.h)};
}

void WebCanvas::draw_picture(const std::string& file, const SpriteParams& p) {
    const Picture& pic = picture(file);
    if (pic.id < 0) {
        // A magenta square that nobody can miss.
        const double side = kPlaceholderSide * transform_.zoom * viewport_.scale;
        const Vec2 at = viewport_.to_output(transform_.apply(p.pos));
        bw_fill(at.x - side / 2, at.y - side / 2, side, side, 255, 0, 255, 255, 0);
        return;
    }
    Rect src{0, 0, static_cast<double>(pic.w), static_cast<double>(pic.h)};
    if (p.src.w > 0 && p.src.h > 0)
        src = {std::trunc(p.src.x), std::trunc(p.src.y), std::trunc(p.src.w), std::trunc(p.src.h)};
    copy(pic.id, src, p, p.modulate);
}

void WebCanvas::copy(int id, const Rect& src, const SpriteParams& p, Color modulate) {
    const OutputPlacement o = place_on_output(p, Vec2{src.w, src.h}, transform_, viewport_);
    double x = o.box.x, y = o.box.y, w = o.box.w, h = o.box.h;
    // Without a turn the box is cut to whole pixels, as in to_output; a turned box keeps its
    // fractions.
    if (p.rotation == 0) x = std::trunc(x), y = std::trunc(y), w = std::trunc(w), h = std::trunc(h);
    bw_draw(id, src.x, src.y, src.w, src.h, x, y, w, h, p.rotation, o.pivot.x, o.pivot.y, o.flip,
            modulate.r, modulate.g, modulate.b, modulate.a);
}

const AlphaMap* WebCanvas::picture_alpha(const std::string& file) {
    auto it = alphas_.find(file);
    if (it != alphas_.end()) return it->second.w > 0 ? &it->second : nullptr;
    AlphaMap a;
    const Picture& pic = picture(file);
    if (pic.id >= 0) {
        a.alpha.resize(static_cast<std::size_t>(pic.w) * pic.h);
        if (bw_alpha(pic.id, a.alpha.data(), pic.w, pic.h)) {
            // The size is set only after the page has delivered the opacities, so w 0 marks a
            // failure and gives null on later calls too.
            a.w = pic.w, a.h = pic.h;
        } else {
            a.alpha.clear();
            log_.error("Picture " + file + ": the page cannot read its opacities");
        }
    }
    // Kept even when empty: a picture without opacities is asked for once.
    auto& kept = alphas_.emplace(file, std::move(a)).first->second;
    return kept.w > 0 ? &kept : nullptr;
}

void WebCanvas::draw_mask(const AlphaMap& mask, const SpriteParams& p, Color c) {
    if (!mask.complete() || c.a == 0) return;
    const std::size_t n = static_cast<std::size_t>(mask.w) * mask.h;
    mask_pixels_.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* px = &mask_pixels_[i * 4];
        px[0] = c.r, px[1] = c.g, px[2] = c.b;
        // The mask's opacity is scaled by the colour's: 128 and 128 give 16384 / 255, cut to 64,
        // and 255 with 255 stays 255.
        px[3] = static_cast<std::uint8_t>(mask.alpha[i] * c.a / 255);
    }
    bw_set_mask(mask_pixels_.data(), mask.w, mask.h);
    // White at full opacity, as colour and alpha are already in the mask's pixels; passing c here
    // would apply its alpha a second time.
    copy(-1, {0, 0, double(mask.w), double(mask.h)}, p, {255, 255, 255, 255});
}

int WebCanvas::text_pixels(double size) const {
    // The font is chosen at its final device size, not scaled by the context: size 12 at zoom 2
    // and scale 1.5 gives 36.
    return std::clamp(static_cast<int>(std::lround(size * transform_.zoom * viewport_.scale)), 1,
                      400);
}

void WebCanvas::draw_text(const std::string& text, Vec2 pos, double size, Color c,
                          TextAlign align) {
    if (text.empty() || c.a == 0) return;
    const int px = text_pixels(size);
    const Vec2 at = viewport_.to_output(transform_.apply(pos));
    // The cast binds TextAlign's order to the numbers bw_text tests. Ascent and line step are
    // rounded to whole pixels: at 20 px they are 18.56 and 23.28, so 19 and 23.
    bw_text(text.c_str(), std::round(at.x), std::round(at.y), px, c.r, c.g, c.b, c.a,
            static_cast<int>(align), std::round(px * kAscentEm), std::round(px * kLineEm));
}

// Leaves out the transform's zoom, so the answer is in logical units and does not change with it.
// Size 10 at scale 2 is measured at 20 px; two lines take 2 * 23 / 2 = 23. Empty text counts as
// one line.
Vec2 WebCanvas::text_size(const std::string& text, double size) {
    const int px = std::clamp(static_cast<int>(std::lround(size * viewport_.scale)), 1, 400);
    const double k = viewport_.scale > 0 ? viewport_.scale : 1;
    const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
    return {bw_text_width(text.c_str(), px) / k, std::round(px * kLineEm) * lines / k};
}

}  // namespace platform
