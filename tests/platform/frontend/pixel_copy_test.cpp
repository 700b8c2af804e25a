// The software canvas writes its pictures and texts onto its surface itself. Whatever the
// stretch, turn, tint, mirroring or place, that must give the bytes SDL's renderer gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/core/log.h"
#include "platform/core/png_file.h"
#include "platform/frontend/pixel_copy.h"
#include "platform/frontend/sdl_canvas.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::TempDir;

namespace {

// A pixel as pixel art has them: wholly clear, wholly solid, or (here half of them) between.
std::uint32_t art_pixel(std::mt19937& rng) {
    std::uint32_t v = rng();
    switch (rng() % 4) {
        case 0:
            return v & 0x00FFFFFF;
        case 1:
            return v | 0xFF000000;
        default:
            return v;
    }
}

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    std::uint32_t& at(int x, int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                y * s->pitch)[x];
    }
    ArgbPixels pixels() const {
        return {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->w, s->h};
    }
    bool same_as(const Surface& o) const {
        for (int y = 0; y < s->h; ++y)
            if (std::memcmp(&at(0, y), &o.at(0, y), std::size_t(s->w) * 4) != 0) return false;
        return true;
    }
};

}  // namespace

// The arithmetic alone, against SDL_BlitScaled on the same surfaces: every blend mode the
// canvas uses, with and without tints, stretched, shrunk and (tinted) at their own size.
TEST(PixelCopy, LandsOnTheBytesOfSdlsScaledBlit) {
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int sw = 1 + int(rng() % 40), sh = 1 + int(rng() % 40);
        // A third at their own size: SDL blends those with the same arithmetic when tinted.
        const bool own_size = round % 3 == 0;
        const int dw = own_size ? sw : 1 + int(rng() % 90),
                  dh = own_size ? sh : 1 + int(rng() % 90);
        Surface src(sw + 4, sh + 4), ours(120, 120), sdls(120, 120);
        for (int y = 0; y < src.s->h; ++y)
            for (int x = 0; x < src.s->w; ++x) src.at(x, y) = art_pixel(rng);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) ours.at(x, y) = sdls.at(x, y) = rng();
        const bool blend = rng() % 4 != 0;
        Color tint{255, 255, 255, 255};
        if (rng() % 2) tint = {std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), 255};
        if (rng() % 2 || (own_size && tint.r == 255)) tint.a = std::uint8_t(rng() % 255);
        const PixelRect from{int(rng() % 4), int(rng() % 4), sw, sh};
        const PixelRect to{int(rng() % 30), int(rng() % 30), dw, dh};

        SDL_SetSurfaceBlendMode(src.s, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(src.s, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(src.s, tint.a);
        SDL_Rect f{from.x, from.y, from.w, from.h}, t{to.x, to.y, to.w, to.h};
        ASSERT_EQ(SDL_BlitScaled(src.s, &f, sdls.s, &t), 0);
        ASSERT_TRUE(scaled_copy(src.pixels(), from, ours.pixels(), to, blend, tint));
        ASSERT_TRUE(ours.same_as(sdls));
    }
}

// At their own size, untinted: SDL's per-pixel-alpha blitter, and a plain copy without blending.
TEST(PixelCopy, APlainCopyLandsOnTheBytesOfSdlsBlit) {
    std::mt19937 rng(5);
    for (const bool blend : {true, false}) {
        Surface src(64, 48), ours(80, 60), sdls(80, 60);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) src.at(x, y) = art_pixel(rng);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) ours.at(x, y) = sdls.at(x, y) = rng();
        SDL_SetSurfaceBlendMode(src.s, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_Rect f{3, 2, 60, 45}, t{7, 9, 60, 45};
        ASSERT_EQ(SDL_BlitSurface(src.s, &f, sdls.s, &t), 0);
        ASSERT_TRUE(plain_copy(src.pixels(), {3, 2, 60, 45}, ours.pixels(), {7, 9, 60, 45}, blend));
        EXPECT_TRUE(ours.same_as(sdls)) << blend;
    }
}

TEST(PixelCopy, RefusesRectanglesThatDoNotFit) {
    Surface a(8, 8), b(8, 8);
    const ArgbPixels in = a.pixels(), out = b.pixels();
    EXPECT_FALSE(scaled_copy(in, {0, 0, 9, 8}, out, {0, 0, 4, 4}, true, {}));
    EXPECT_FALSE(scaled_copy(in, {0, 0, 8, 8}, out, {-1, 0, 4, 4}, true, {}));
    EXPECT_FALSE(scaled_copy(in, {0, 0, 8, 8}, out, {0, 0, 0, 4}, true, {}));
    EXPECT_TRUE(scaled_copy(in, {0, 0, 8, 8}, out, {4, 4, 4, 4}, true, {255, 255, 255, 255}));
    EXPECT_FALSE(plain_copy(in, {0, 0, 4, 4}, out, {0, 0, 4, 5}, true));
    EXPECT_FALSE(plain_copy(in, {0, 0, 4, 4}, out, {5, 5, 4, 4}, true));
}

// The whole canvas: the same sprites and texts drawn by a canvas that copies on its surface and
// by one that leaves everything to the renderer, at stretches that keep, drop or double columns,
// in and across the canvas's edges and the bars beside it, turned, mirrored, tinted and
// see-through.
TEST(PixelCopy, ACanvasDrawsTheSamePixelsAsTheRendererAlone) {
    TempDir dir;
    Log log;
    log.capture(true);
    std::mt19937 rng(11);
    for (int i = 0; i < 3; ++i) {
        const int w = 9 + 13 * i, h = 7 + 11 * i;
        std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
        for (std::size_t k = 0; k < rgba.size(); k += 4) {
            const std::uint32_t v = art_pixel(rng);
            rgba[k] = std::uint8_t(v >> 16), rgba[k + 1] = std::uint8_t(v >> 8);
            rgba[k + 2] = std::uint8_t(v), rgba[k + 3] = std::uint8_t(v >> 24);
        }
        ASSERT_FALSE(
            write_png_file(dir.file("p" + std::to_string(i) + ".png"), {w, h, 4, rgba.data()}));
    }
    for (const Vec2 size : {Vec2{640, 360}, Vec2{1280, 720}, Vec2{700, 360}}) {
        SCOPED_TRACE(size.x);
        Surface ours(int(size.x), int(size.y)), sdls(int(size.x), int(size.y));
        SDL_Renderer* r1 = SDL_CreateSoftwareRenderer(ours.s);
        SDL_Renderer* r2 = SDL_CreateSoftwareRenderer(sdls.s);
        {
            SdlCanvas a(r1, log, dir.path(), ours.s), b(r2, log, dir.path());
            a.begin_frame(), b.begin_frame();
            a.clear({40, 80, 120, 255}), b.clear({40, 80, 120, 255});
            const double stretches[] = {0.99, 1, 1.01, 2, 0.5, 1.37, 3};
            for (int k = 0; k < 600; ++k) {
                SpriteParams p;
                p.pos = {double(rng() % 700) - 30, double(rng() % 420) - 30};
                p.scale = {stretches[rng() % 7], stretches[rng() % 7]};
                p.flip_h = rng() % 3 == 0;
                if (rng() % 3 == 0)
                    p.modulate = {std::uint8_t(rng()), std::uint8_t(rng()), 255, 255};
                if (rng() % 4 == 0) p.modulate.a = std::uint8_t(rng());
                const int i = int(rng() % 3), w = 9 + 13 * i, h = 7 + 11 * i;
                if (rng() % 3 == 0) {  // a frame of a sheet
                    const int x = int(rng() % (w / 2)), y = int(rng() % (h / 2));
                    p.src = {double(x), double(y), double(1 + rng() % (w - x)),
                             double(1 + rng() % (h - y))};
                }
                if (rng() % 3 == 0) {  // turned about a pivot, now and then by a quarter turn
                    p.rotation = rng() % 8 == 0 ? 1.5707963267948966 * double(rng() % 5)
                                                : double(rng() % 20000) / 1000.0 - 10;
                    p.pivot = {double(rng() % 100) / 100.0 * w, double(rng() % 100) / 100.0 * h};
                }
                const std::string file = "p" + std::to_string(i) + ".png";
                a.draw_picture(file, p), b.draw_picture(file, p);
                if (k % 10 == 0) {
                    const char* texts[] = {"12", "+5 XP", "Club broke", "Mob_Pig"};
                    Color ink{std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()),
                              std::uint8_t(k % 20 == 0 ? 255 : rng())};
                    if (k % 30 == 0) ink = {255, 255, 255, 255};
                    const auto align = static_cast<TextAlign>(rng() % 3);
                    const double size = 6 + double(rng() % 12);
                    a.draw_text(texts[k % 4], p.pos, size, ink, align);
                    b.draw_text(texts[k % 4], p.pos, size, ink, align);
                }
            }
            SDL_RenderFlush(r1), SDL_RenderFlush(r2);
            EXPECT_TRUE(ours.same_as(sdls));
        }
        SDL_DestroyRenderer(r1), SDL_DestroyRenderer(r2);
    }
    EXPECT_FALSE(log.contains("cannot"));
}
