/*
 * Reduces a frame's pictures to bare copies, so that their cost can be timed alone. note() runs
 * draw_frame against a canvas that records instead of drawing, then turns the records into source
 * rectangles and whole-pixel spots in list_. blit() replays that list in draw order, so it shows
 * what the latest note() left. Loaded pictures stay in pictures_ until the destructor; the list
 * only borrows them.
 */
#include "bench/support/blit_floor.h"

#include <SDL.h>

#include "platform/core/assets.h"
#include "platform/frontend/frame.h"

namespace bench {
namespace {

// Notes each picture where the SDL canvas would put it (whole output pixels, as SDL's software
// renderer truncates them), unscaled.
struct NotingCanvas final : platform::Canvas {
    platform::SdlCanvas& real;
    std::vector<std::pair<std::string, platform::SpriteParams>> seen;
    // Parallel to seen: entry i is the transform in force when picture i was drawn, copied because
    // later calls replace t.
    std::vector<platform::Transform> transforms;
    platform::Transform t;
    explicit NotingCanvas(platform::SdlCanvas& c) : real(c) {}
    platform::Vec2 logical_size() const override { return real.logical_size(); }
    void set_transform(const platform::Transform& x) override { t = x; }
    platform::Transform transform() const override { return t; }
    void clear(platform::Color) override {}
    void fill_rect(const platform::Rect&, platform::Color) override {}
    void outline_rect(const platform::Rect&, platform::Color) override {}
    void draw_picture(const std::string& file, const platform::SpriteParams& p) override {
        seen.emplace_back(file, p);
        transforms.push_back(t);
    }
    // Sizes come from the real canvas, so drawing code that measures first gets the same answers
    // as in a real draw.
    platform::Vec2 picture_size(const std::string& file) override {
        return real.picture_size(file);
    }
    void draw_text(const std::string&, platform::Vec2, double, platform::Color,
                   platform::TextAlign) override {}
    platform::Vec2 text_size(const std::string& text, double size) override {
        return real.text_size(text, size);
    }
};

}  // namespace

BlitFloor::BlitFloor(platform::Vec2 size) {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                             32, SDL_PIXELFORMAT_ARGB8888);
}

BlitFloor::~BlitFloor() {
    for (auto& [_, s] : pictures_)
        if (s) SDL_FreeSurface(s);
    if (target_) SDL_FreeSurface(target_);
}

// A picture that fails to load or convert is stored as null, so it is tried only once and note()
// skips it.
SDL_Surface* BlitFloor::surface_of(const std::string& file) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    std::string problem;
    SDL_Surface* s = nullptr;
    if (SDL_Surface* loaded = platform::load_picture(platform::asset_dir() / file, problem)) {
        // Converted once here to the target's format, so that no blit has to convert pixels.
        s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    }
    return pictures_.emplace(file, s).first->second;
}

void BlitFloor::note(platform::Runtime& rt, platform::SdlCanvas& canvas) {
    NotingCanvas noting(canvas);
    platform::draw_frame(rt, noting);
    list_.clear();
    const platform::Viewport& v = canvas.viewport();
    for (std::size_t i = 0; i < noting.seen.size(); ++i) {
        const auto& [file, p] = noting.seen[i];
        SDL_Surface* s = surface_of(file);
        if (!s) continue;
        Item it{s, 0, 0, s->w, s->h, 0, 0};
        // A source rectangle without a positive width and height leaves the whole picture
        // selected.
        if (p.src.w > 0 && p.src.h > 0)
            it.sx = int(p.src.x), it.sy = int(p.src.y), it.sw = int(p.src.w), it.sh = int(p.src.h);
        const double k = noting.transforms[i].zoom * v.scale;
        const platform::Vec2 at = v.to_output(noting.transforms[i].apply(p.pos));
        // The pivot offset uses the drawn size, and abs because a mirrored picture has a negative
        // scale: with zoom 1.5 and viewport scale 2, k is 3, so a pivot of 8 at scale -2 moves the
        // left edge 48 pixels left.
        it.x = static_cast<int>(at.x - p.pivot.x * std::abs(p.scale.x) * k);
        it.y = static_cast<int>(at.y - p.pivot.y * std::abs(p.scale.y) * k);
        list_.push_back(it);
    }
}

void BlitFloor::blit() {
    if (!target_) return;
    SDL_FillRect(target_, nullptr, 0xFF000000);
    for (const Item& it : list_) {
        SDL_Rect src{it.sx, it.sy, it.sw, it.sh};
        // Built anew for each blit, since SDL_BlitSurface writes the clipped rectangle back into
        // dst; list_ stays intact for another round.
        SDL_Rect dst{it.x, it.y, it.sw, it.sh};
        SDL_BlitSurface(it.picture, &src, target_, &dst);
    }
}

}  // namespace bench
