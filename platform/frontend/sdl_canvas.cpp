#include "platform/frontend/sdl_canvas.h"

#include "platform/frontend/pixel_copy.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/core/whole_file.h"

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A rendered text unused for this many frames is dropped (a countdown makes a new one a second).
constexpr std::uint64_t kTextKeepFrames = 120;

ArgbPixels surface_pixels(SDL_Surface* s) {
    return {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->w, s->h};
}

// Side of the placeholder drawn for a picture that cannot be loaded, in logical pixels.
constexpr double kPlaceholderSide = 16;

SDL_FRect frect(const Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

void set_color(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

}  // namespace

std::filesystem::path font_path() {
    std::error_code ec;
    if (const char* env = std::getenv("BONEWILD_FONT"); env && *env) return env;
    for (const char* p :
         {BONEWILD_PLATFORM_FONT, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (*p && std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

namespace {

// Whether no pixel of the picture lets what lies under it show through.
bool fully_opaque(SDL_Surface* surface) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(s);
    return opaque;
}

}  // namespace

SDL_Surface* load_picture(const std::filesystem::path& path, std::string& problem) {
    const auto bytes = read_regular_file(path, problem);
    if (!bytes) return nullptr;
    const auto size = png_size(*bytes);
    if (!size) {
        problem = "is not a PNG picture";
        return nullptr;
    }
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        problem = "declares " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                  " pixels, more than the " + std::to_string(kMaxPictureSide) +
                  " a side a picture may have";
        return nullptr;
    }
    SDL_Surface* s =
        IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!s) problem = IMG_GetError();
    return s;
}

Image read_image(const std::string& path) {
    SdlMediaLibs libs;
    Image img;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return img;
    img.w = s->w;
    img.h = s->h;
    img.argb.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, img.argb.begin() + static_cast<std::ptrdiff_t>(y) * s->w);
    }
    SDL_FreeSurface(s);
    return img;
}

SdlMediaLibs::SdlMediaLibs() {
    // Both keep a count of their users, so nested owners are fine.
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
}

SdlMediaLibs::~SdlMediaLibs() {
    TTF_Quit();
    IMG_Quit();
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Log& log, std::filesystem::path assets,
                     SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      log_(log),
      assets_(std::move(assets)),
      libs_(std::make_unique<SdlMediaLibs>()) {
    // Pixel art stays sharp: nearest-neighbour, set before any texture exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0)
        format_ = info.texture_formats[0];
    begin_frame();
}

SdlCanvas::~SdlCanvas() {
    for (auto& p : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.mirrored) SDL_DestroyTexture(p.mirrored);
        if (p.pixels) SDL_FreeSurface(p.pixels);
        if (p.mirrored_pixels) SDL_FreeSurface(p.mirrored_pixels);
    }
    for (auto& [_, t] : texts_) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    for (auto& [_, m] : masks_)
        if (m) SDL_DestroyTexture(m);
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void SdlCanvas::begin_frame() {
    ++frame_;
    if (frame_ % 60 == 0) drop_stale();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = fit_viewport({static_cast<double>(w), static_cast<double>(h)});
    transform_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Rect a = viewport_.area();
    SDL_Rect clip{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                  static_cast<int>(std::lround(a.w)), static_cast<int>(std::lround(a.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = {clip.x, clip.y, clip.w, clip.h};
}

void SdlCanvas::drop_stale() {
    std::erase_if(stretched_mirrors_,
                  [&](const auto& m) { return frame_ - m.second.last_used > kTextKeepFrames; });
    std::erase_if(measured_,
                  [&](const auto& m) { return frame_ - m.second.last_used > kTextKeepFrames; });
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.last_used > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlCanvas::save_png(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        log_.error(std::string("Screenshot: no surface: ") + SDL_GetError());
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    // Whatever is drawn after the picture is taken stays inside the logical area, as the copies
    // written on the target are.
    const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    if (!ok) log_.error(std::string("Screenshot: cannot read the picture: ") + SDL_GetError());
    if (ok) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch);
            std::uint8_t* d = &rgba[static_cast<std::size_t>(y) * w * 4];
            for (int x = 0; x < w; ++x, d += 4) {
                const std::uint32_t c = row[x];
                d[0] = std::uint8_t(c >> 16), d[1] = std::uint8_t(c >> 8), d[2] = std::uint8_t(c);
                d[3] = std::uint8_t(c >> 24);
            }
        }
        if (auto problem = write_png_file(path, {w, h, 4, rgba.data()})) {
            log_.error("Screenshot: " + *problem);
            ok = false;
        }
    }
    SDL_FreeSurface(shot);
    if (ok) log_.info("Screenshot written to " + path);
    return ok;
}

Rect SdlCanvas::to_output(const Rect& r) const {
    Vec2 p = viewport_.to_output(transform_.apply({r.x, r.y}));
    double k = transform_.zoom * viewport_.scale;
    return {p.x, p.y, r.w * k, r.h * k};
}

void SdlCanvas::clear(Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    set_color(renderer_, c);
    SDL_FRect a = frect(viewport_.area());
    SDL_RenderFillRectF(renderer_, &a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::fill_rect(const Rect& r, Color c) {
    if (c.a == 0) return;
    set_color(renderer_, c);
    SDL_FRect o = frect(to_output(r));
    SDL_RenderFillRectF(renderer_, &o);
}

void SdlCanvas::outline_rect(const Rect& r, Color c) {
    if (c.a == 0) return;
    Rect o = to_output(r);
    // One logical pixel wide, like the pictures' pixels.
    double t = std::max(1.0, std::floor(viewport_.scale * transform_.zoom));
    set_color(renderer_, c);
    const SDL_FRect sides[4] = {frect({o.x, o.y, o.w, t}), frect({o.x, o.y + o.h - t, o.w, t}),
                                frect({o.x, o.y + t, t, o.h - 2 * t}),
                                frect({o.x + o.w - t, o.y + t, t, o.h - 2 * t})};
    SDL_RenderFillRectsF(renderer_, sides, 4);
}

// Whether a picture `w` pixels wide drawn at `scale` comes out the same mirrored before or after
// its scaling: when each of its columns becomes the same whole number of output columns. (A
// squash to 0.99, say, drops one column, and which one it drops depends on the order.)
bool SdlCanvas::mirror_commutes(int w, double scale) const {
    const auto out = static_cast<long>(
        static_cast<float>(w * std::abs(scale) * transform_.zoom * viewport_.scale));
    return w > 0 && out > 0 && out % w == 0;
}

SDL_Texture* SdlCanvas::make_texture(SDL_Surface* s, bool mirror, SDL_Surface** kept) {
    SDL_Surface* c = format_ ? SDL_ConvertSurfaceFormat(s, format_, 0) : SDL_DuplicateSurface(s);
    if (!c) return nullptr;
    if (mirror && SDL_BYTESPERPIXEL(c->format->format) == 4 && SDL_LockSurface(c) == 0) {
        for (int y = 0; y < c->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(c->pixels) +
                                                         y * c->pitch);
            std::reverse(row, row + c->w);
        }
        SDL_UnlockSurface(c);
    } else if (mirror) {
        SDL_FreeSurface(c);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, c);
    // The stretched copies read the pixels in the target's own format only.
    if (kept && t && c->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_MUSTLOCK(c) == 0)
        *kept = c;
    else
        SDL_FreeSurface(c);
    if (t) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

std::size_t SdlCanvas::find_picture(const std::string& file) {
    if (last_slot_ < pictures_.size() && file == pictures_[last_slot_].file) return last_slot_;
    auto it = slots_.find(file);
    if (it == slots_.end()) {
        Picture pic;
        pic.file = file;
        const std::filesystem::path path = assets_ / file;
        std::string problem;
        if (SDL_Surface* s = load_picture(path, problem)) {
            pic.texture = make_texture(s, false, target_ ? &pic.pixels : nullptr);
            pic.w = s->w;
            pic.h = s->h;
            pic.opaque = fully_opaque(s);
            SDL_FreeSurface(s);
            if (!pic.texture)
                log_.error("Picture " + path.string() +
                           " cannot become a texture: " + SDL_GetError());
        } else {
            // Logged once: the failed load stays in the cache.
            log_.error("Picture " + path.string() + " cannot be loaded: " + problem);
        }
        pictures_.push_back(std::move(pic));
        it = slots_.emplace(file, pictures_.size() - 1).first;
    }
    last_slot_ = it->second;
    return it->second;
}

SdlCanvas::Picture& SdlCanvas::picture(PictureHandle& h, const std::string& file) {
    // A handle of this canvas names its slot plus one; one of another canvas, or of another
    // name, is renewed by name.
    if (h.slot > 0 && h.slot <= pictures_.size()) {
        Picture& pic = pictures_[h.slot - 1];
        if (pic.file == file) return pic;
    }
    const std::size_t slot = find_picture(file);
    h.slot = static_cast<std::uint32_t>(slot + 1);
    return pictures_[slot];
}

SDL_Texture* SdlCanvas::mirrored(Picture& pic) {
    if (!pic.mirror_tried) {
        pic.mirror_tried = true;
        std::string problem;
        if (SDL_Surface* s = load_picture(assets_ / pic.file, problem)) {
            pic.mirrored = make_texture(s, true, target_ ? &pic.mirrored_pixels : nullptr);
            SDL_FreeSurface(s);
        }
    }
    return pic.mirrored;
}

Vec2 SdlCanvas::picture_size(const std::string& file) {
    const Picture& p = picture(file);
    if (!p.texture) return {};
    return {static_cast<double>(p.w), static_cast<double>(p.h)};
}

Vec2 SdlCanvas::held_picture_size(PictureHandle& h, const std::string& file) {
    const Picture& p = picture(h, file);
    if (!p.texture) return {};
    return {static_cast<double>(p.w), static_cast<double>(p.h)};
}

void SdlCanvas::draw_picture(const std::string& file, const SpriteParams& p) {
    draw(picture(file), p);
}

void SdlCanvas::draw_held_picture(PictureHandle& h, const std::string& file,
                                  const SpriteParams& p) {
    draw(picture(h, file), p);
}

void SdlCanvas::draw(Picture& pic, const SpriteParams& p) {
    if (!pic.texture) {
        // A magenta square that nobody can miss.
        const double side = kPlaceholderSide * transform_.zoom * viewport_.scale;
        const Vec2 at = viewport_.to_output(transform_.apply(p.pos));
        SDL_FRect r = frect({at.x - side / 2, at.y - side / 2, side, side});
        SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Rect src{0, 0, pic.w, pic.h};
    if (p.src.w > 0 && p.src.h > 0)
        src = {static_cast<int>(p.src.x), static_cast<int>(p.src.y), static_cast<int>(p.src.w),
               static_cast<int>(p.src.h)};
    // Mirrored without turning: a plain copy of the mirrored picture.
    const bool flip = p.flip_h != (p.scale.x < 0);
    Source from{pic.texture, pic.pixels, &pic.blending, !pic.opaque || p.modulate.a < 255};
    if (flip && p.rotation == 0 && mirror_commutes(src.w, p.scale.x))
        if (SDL_Texture* m = mirrored(pic))
            from.texture = m, from.pixels = pic.mirrored_pixels,
            from.blending = &pic.mirrored_blending, from.mirrored = true, from.width = pic.w;
    copy(from, src, p);
}

void SdlCanvas::ready(const Source& from, Color tint) {
    if (!from.blending) return;
    if (from.blend != *from.blending) {
        SDL_SetTextureBlendMode(from.texture,
                                from.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        *from.blending = from.blend;
    }
    SDL_SetTextureColorMod(from.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from.texture, tint.a);
}

void SdlCanvas::copy(const Source& from, const SDL_Rect& src, const SpriteParams& p) {
    SDL_Texture* texture = from.texture;
    SDL_Surface* pixels = from.pixels;
    const bool blend = from.blend;
    const OutputPlacement o =
        place_on_output(p, Vec2{double(src.w), double(src.h)}, transform_, viewport_);
    SDL_FRect dst = frect(o.box);
    // What lies wholly off the drawn area is not drawn: the renderer would clip it all away.
    // A turned picture stays within the circle about its pivot through its farthest corner.
    const Rect area = viewport_.area();
    double x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    if (p.rotation != 0) {
        const double rx = std::max(o.pivot.x, dst.w - o.pivot.x),
                     ry = std::max(o.pivot.y, dst.h - o.pivot.y);
        const double r = std::sqrt(rx * rx + ry * ry) + 1;
        x0 = o.at.x - r, y0 = o.at.y - r, x1 = o.at.x + r, y1 = o.at.y + r;
    }
    if (x1 < area.x - 1 || y1 < area.y - 1 || x0 > area.x + area.w + 1 || y0 > area.y + area.h + 1)
        return;
    SDL_FPoint centre{static_cast<float>(o.pivot.x), static_cast<float>(o.pivot.y)};
    if (from.mirrored) {
        // The same part of the mirrored picture, drawn unmirrored in the same place.
        SDL_Rect m = src;
        m.x = from.width - src.x - src.w;
        if (copy_on_target(pixels, m, dst, blend, p.modulate)) return;
        ready(from, p.modulate);
        SDL_RenderCopyF(renderer_, texture, &m, &dst);
        return;
    }
    // A plain copy takes the renderer's short way; turning or mirroring needs the long one.
    if (p.rotation == 0 && !o.flip) {
        if (copy_on_target(pixels, src, dst, blend, p.modulate)) return;
        ready(from, p.modulate);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    } else if (p.rotation != 0) {
        const double degrees = p.rotation * 180.0 / kPi;
        if (blend &&
            turn_on_target(pixels, src, dst, degrees, centre.x, centre.y, o.flip, p.modulate))
            return;
        ready(from, p.modulate);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, degrees, &centre,
                          o.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else {
        if (blend && copy_stretched_mirror(pixels, src, dst, p.modulate)) return;
        ready(from, p.modulate);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, &centre, SDL_FLIP_HORIZONTAL);
    }
}

// What the renderer does to turn a blended picture: the part stretched to the copy's size onto
// a scratch picture (unless it is the whole picture at its own size), that turned about the
// pivot onto another, then blended at its own size where the turned box lands from the copy's
// rectangle cut to whole pixels toward zero. The same steps without the renderer's three
// scratch surfaces.
bool SdlCanvas::turn_on_target(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst,
                               double degrees, float centre_x, float centre_y, bool mirror,
                               Color tint) {
    if (!target_ || !pixels) return false;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return false;
    ArgbPixels picture = surface_pixels(pixels);
    const bool whole = src.x == 0 && src.y == 0 && src.w == pixels->w && src.h == pixels->h;
    if (!whole || w != src.w || h != src.h) {
        scratch_.resize(std::size_t(w) * h);
        const ArgbPixels stretched{reinterpret_cast<std::uint8_t*>(scratch_.data()), w * 4, w, h};
        if (!scaled_copy(picture, {src.x, src.y, src.w, src.h}, stretched, {0, 0, w, h}, false,
                         Color{255, 255, 255, 255}))
            return false;
        picture = stretched;
    }
    const PixelRect box = turned_copy(picture, degrees, centre_x, centre_y, mirror, turned_);
    if (box.w <= 0) return false;
    const ArgbPixels turned{reinterpret_cast<std::uint8_t*>(turned_.data()), box.w * 4, box.w,
                            box.h};
    return copy_at_own_size(turned, {0, 0, box.w, box.h}, {x + box.x, y + box.y, box.w, box.h},
                            true, tint);
}

// What the renderer does for such a copy: the part stretched nearest-pixel onto a scratch
// picture of the copy's size (SDL's plain stretch, which steps as scaled_copy does), that
// mirrored, then blended at its own size where the copy's rectangle starts, cut to whole pixels
// toward zero. The kept picture is the scratch one, mirrored, and is blended the same way.
bool SdlCanvas::copy_stretched_mirror(SDL_Surface* pixels, const SDL_Rect& src,
                                      const SDL_FRect& dst, Color tint) {
    if (!target_ || !pixels) return false;
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0 || (w == src.w && h == src.h)) return false;
    const std::array<std::intptr_t, 7> key{
        reinterpret_cast<std::intptr_t>(pixels), src.x, src.y, src.w, src.h, w, h};
    auto it = stretched_mirrors_.find(key);
    if (it == stretched_mirrors_.end()) {
        StretchedMirror m;
        m.pixels.resize(std::size_t(w) * h);
        const ArgbPixels kept{reinterpret_cast<std::uint8_t*>(m.pixels.data()), w * 4, w, h};
        if (scaled_copy(surface_pixels(pixels), {src.x, src.y, src.w, src.h}, kept, {0, 0, w, h},
                        false, Color{255, 255, 255, 255})) {
            for (int y = 0; y < h; ++y)
                std::reverse(m.pixels.begin() + std::ptrdiff_t(y) * w,
                             m.pixels.begin() + std::ptrdiff_t(y + 1) * w);
        } else {
            m.pixels.clear();
        }
        it = stretched_mirrors_.emplace(key, std::move(m)).first;
    }
    StretchedMirror& m = it->second;
    m.last_used = frame_;
    if (m.pixels.empty()) return false;
    const ArgbPixels kept{reinterpret_cast<std::uint8_t*>(m.pixels.data()), w * 4, w, h};
    return copy_at_own_size(kept, {0, 0, w, h},
                            {static_cast<int>(dst.x), static_cast<int>(dst.y), w, h}, true, tint);
}

// The software renderer wraps each copy in work of its own (a command, the texture's colour,
// alpha and blend set on its surface, the clip set on the target, a blitter chosen), and
// stretches and tints with SDL's general blitter, which handles every format and flag pixel by
// pixel. The same arithmetic written for this one format gives the same bytes much faster. A
// stretched copy is drawn here only where it lands wholly inside the clip: the renderer then
// draws it with nothing but that blitter, the rectangle cut to whole pixels toward zero (across
// the clip it cuts the picture in fractions). A copy at its own size is clipped as SDL clips it,
// in whole pixels, and blended with SDL's arithmetic for that case, which is not the same.
bool SdlCanvas::copy_on_target(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst,
                               bool blend, Color tint) {
    if (!target_ || !pixels) return false;
    PixelRect from{src.x, src.y, src.w, src.h};
    PixelRect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                 static_cast<int>(dst.h)};
    if (from.x < 0 || from.y < 0 || from.x + from.w > pixels->w || from.y + from.h > pixels->h)
        return false;
    const int right = clip_.x + clip_.w, bottom = clip_.y + clip_.h;
    if (to.w != from.w || to.h != from.h) {
        if (to.x >= clip_.x && to.y >= clip_.y && to.x + to.w <= right && to.y + to.h <= bottom) {
            SDL_RenderFlush(renderer_);
            return scaled_copy(surface_pixels(pixels), from, surface_pixels(target_), to, blend,
                               tint);
        }
        // Across the target's edge the renderer stretches onto a scratch picture of the
        // copy's size, unblended and untinted, and copies that at its own size.
        if (to.w <= 0 || to.h <= 0 ||
            (to.x >= 0 && to.y >= 0 && to.x + to.w <= target_->w && to.y + to.h <= target_->h))
            return false;
        scratch_.resize(std::size_t(to.w) * to.h);
        const ArgbPixels stretched{reinterpret_cast<std::uint8_t*>(scratch_.data()), to.w * 4, to.w,
                                   to.h};
        if (!scaled_copy(surface_pixels(pixels), from, stretched, {0, 0, to.w, to.h}, false,
                         Color{255, 255, 255, 255}))
            return false;
        return copy_at_own_size(stretched, {0, 0, to.w, to.h}, to, blend, tint);
    }
    return copy_at_own_size(surface_pixels(pixels), from, to, blend, tint);
}

// A copy at its own size, clipped as SDL clips it, in whole pixels.
bool SdlCanvas::copy_at_own_size(const ArgbPixels& in, PixelRect from, PixelRect to, bool blend,
                                 Color tint) {
    const int x0 = std::max(to.x, clip_.x), y0 = std::max(to.y, clip_.y);
    const int x1 = std::min(to.x + to.w, clip_.x + clip_.w);
    const int y1 = std::min(to.y + to.h, clip_.y + clip_.h);
    if (x1 <= x0 || y1 <= y0) return true;  // all of it clipped away
    from = {from.x + x0 - to.x, from.y + y0 - to.y, x1 - x0, y1 - y0};
    to = {x0, y0, x1 - x0, y1 - y0};
    // Anything the renderer still holds is drawn first, so that the order stays.
    SDL_RenderFlush(renderer_);
    const ArgbPixels out = surface_pixels(target_);
    if (to.w == from.w && to.h == from.h && tint.r == 255 && tint.g == 255 && tint.b == 255 &&
        tint.a == 255)
        return plain_copy(in, from, out, to, blend);
    return scaled_copy(in, from, out, to, blend, tint);
}

const AlphaMap* SdlCanvas::picture_alpha(const std::string& file) {
    auto it = alphas_.find(file);
    if (it != alphas_.end()) return it->second.w > 0 ? &it->second : nullptr;
    AlphaMap a;
    std::string problem;
    if (picture(file).texture)
        if (SDL_Surface* loaded = load_picture(assets_ / file, problem)) {
            if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
                a.w = s->w, a.h = s->h;
                a.alpha.resize(static_cast<std::size_t>(s->w) * s->h);
                for (int y = 0; y < s->h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
                    for (int x = 0; x < s->w; ++x)
                        a.alpha[static_cast<std::size_t>(y) * s->w + x] =
                            static_cast<std::uint8_t>(row[x] >> 24);
                }
                SDL_FreeSurface(s);
            }
            SDL_FreeSurface(loaded);
        }
    auto& kept = alphas_.emplace(file, std::move(a)).first->second;
    return kept.w > 0 ? &kept : nullptr;
}

void SdlCanvas::draw_mask(const AlphaMap& mask, const SpriteParams& p, Color c) {
    if (!mask.complete() || c.a == 0) return;
    const std::uint64_t key = static_cast<std::uint64_t>(mask.w) << 32 | unsigned(mask.h);
    SDL_Texture*& texture = masks_[key];
    if (!texture) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, mask.w, mask.h);
        if (!texture) return;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    mask_pixels_.resize(mask.alpha.size());
    const std::uint32_t rgb = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    for (std::size_t i = 0; i < mask.alpha.size(); ++i)
        mask_pixels_[i] = std::uint32_t(mask.alpha[i] * c.a / 255) << 24 | rgb;
    SDL_UpdateTexture(texture, nullptr, mask_pixels_.data(), mask.w * 4);
    copy(Source{texture}, SDL_Rect{0, 0, mask.w, mask.h}, p);
}

int SdlCanvas::text_pixels(double size) const {
    return std::clamp(static_cast<int>(std::lround(size * transform_.zoom * viewport_.scale)), 1,
                      400);
}

TTF_Font* SdlCanvas::font(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::filesystem::path path = font_path();
    if (path.empty()) {
        if (!font_missing_reported_)
            log_.error(
                "No font: DejaVuSans.ttf not found (install Debian's fonts-dejavu-core, or point "
                "BONEWILD_FONT at a TrueType file); texts are not drawn");
        font_missing_reported_ = true;
    } else if (!(f = TTF_OpenFont(path.c_str(), pixels))) {
        if (!font_missing_reported_)
            log_.error("Font " + path.string() + " cannot be opened: " + TTF_GetError());
        font_missing_reported_ = true;
    }
    fonts_[pixels] = f;
    return f;
}

// A text cache's key, built in a kept buffer: a long text drawn every frame allocates nothing.
std::string& SdlCanvas::text_key(const std::string& text, int pixels) {
    text_key_.assign(text);
    text_key_ += '\0';
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, pixels);
    text_key_.append(digits, ec == std::errc() ? end : digits);
    return text_key_;
}

Vec2 SdlCanvas::text_size(const std::string& text, double size) {
    const int px = std::clamp(static_cast<int>(std::lround(size * viewport_.scale)), 1, 400);
    TTF_Font* f = font(px);
    const double k = viewport_.scale > 0 ? viewport_.scale : 1;
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!f) return {0, size * lines};
    std::string& key = text_key(text, px);
    if (auto it = measured_.find(key); it != measured_.end()) {
        it->second.last_used = frame_;
        return {it->second.w / k, it->second.h / k};
    }
    // Measured line by line, each copied into a kept buffer (the font wants it terminated).
    int width = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const char* line = text.c_str() + start;
        if (lines > 1) {
            line_.assign(text, start, end - start);
            line = line_.c_str();
        }
        int w = 0, h = 0;
        if (end > start && TTF_SizeUTF8(f, line, &w, &h) == 0) width = std::max(width, w);
        start = end + 1;
    }
    const int height = TTF_FontLineSkip(f) * lines;
    measured_.emplace(key, MeasuredText{width, height, frame_});
    return {width / k, height / k};
}

void SdlCanvas::draw_text(const std::string& text, Vec2 pos, double size, Color c,
                          TextAlign align) {
    if (text.empty() || c.a == 0) return;
    const int px = text_pixels(size);
    std::string& key = text_key(text, px);
    key += static_cast<char>('0' + static_cast<int>(align));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        RenderedText t;
        if (TTF_Font* f = font(px)) {
            TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                    : TTF_WRAPPED_ALIGN_RIGHT);
            // Rendered white once; the colour is a factor at drawing time.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(),
                                                                SDL_Color{255, 255, 255, 255}, 0)) {
                t.texture = SDL_CreateTextureFromSurface(renderer_, s);
                t.w = s->w;
                t.h = s->h;
                if (target_ && t.texture && s->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                    !SDL_MUSTLOCK(s))
                    t.pixels = s;
                else
                    SDL_FreeSurface(s);
                if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                ++text_renders_;
            }
        }
        it = texts_.emplace(key, t).first;
    }
    RenderedText& t = it->second;
    t.last_used = frame_;
    if (!t.texture) return;
    const Vec2 at = viewport_.to_output(transform_.apply(pos));
    double x = at.x;
    if (align == TextAlign::Center) x -= t.w / 2.0;
    if (align == TextAlign::Right) x -= t.w;
    // Whole output pixels: the text's pixels meet the screen's one to one.
    SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(at.y)), t.w, t.h};
    const SDL_FRect box{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
    if (copy_on_target(t.pixels, {0, 0, t.w, t.h}, box, true, c)) return;
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

SoftwareCanvas::SoftwareCanvas(Log& log, Vec2 size, std::filesystem::path assets) {
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log.error(std::string("Software canvas cannot be made: ") + SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, log, std::move(assets), surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::uint32_t SoftwareCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace platform
