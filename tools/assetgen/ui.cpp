// Interface art: buttons, panels, popups, banners, icons, bars, the skull-power button and its
// light, the equip button, map buttons, the title logo and the screen backgrounds. Stretchable
// pictures (buttons, panels, bars) are nine-slice: docs/ART.md gives their margins.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/gear.h"

namespace assetgen {

namespace {

using namespace pal;

constexpr double kTau = 6.28318530718;

// A rounded box with an ink rim, a lit top edge and a shaded bottom edge.
Image box(int w, int h, const Ramp& r, int radius, bool pressed = false) {
    Image img(w, h);
    // The point is clamped to a rectangle inset by the radius, and its distance from there
    // decides, which gives straight sides and round corners. With radius 5, (1, 1) has a squared
    // distance of 32 from (5, 5), over 25, so it is outside; (2, 2) has 18 and is inside. The
    // radius may be at most half the shorter side, as std::clamp needs its low bound not above the
    // high one.
    auto inside = [=](double x, double y) {
        const double cx = std::clamp(x, double(radius), double(w - radius));
        const double cy = std::clamp(y, double(radius), double(h - radius));
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= double(radius * radius);
    };
    img.fill_shape(inside, kInk);
    img.fill_shape([&](double x, double y) { return inside(x - 1, y - 1) && inside(x + 1, y + 1); },
                   r.dark);
    // The face stops this many pixels short of the dark layer's lower edge, which leaves the
    // shaded strip. A pressed box paints the face in the dark shade too, so it looks flat.
    const int lift = pressed ? 1 : 2;
    img.fill_shape(
        [&](double x, double y) { return inside(x - 1, y - 1) && inside(x + 1, y + 1 + lift); },
        pressed ? r.dark : r.mid);
    if (!pressed)
        img.fill_shape(
            [&](double x, double y) {
                // True for points in the box whose neighbour 2 pixels up is outside it, so just a
                // thin line along the top.
                return inside(x - 2, y - 1) && inside(x + 2, y + 1) && !inside(x, y - 2);
            },
            r.light);
    return img;
}

// The inner box is the pressed variant, without a highlight, so it looks sunk into the frame. It
// loses the border on both sides: 48 with border 5 gives 38. Its sides must stay at 8 pixels or
// more for the radius of 4.
Image panel(int w, int h, const Ramp& frame, const Ramp& inner, int border) {
    Image img = box(w, h, frame, 6);
    Image in = box(w - 2 * border, h - 2 * border, inner, 4, true);
    img.blit(in, border, border);
    return img;
}

// Chunky letters for the title: a 5 x 7 grid per letter.
const char* glyph(char c) {
    // A string holds 25 cells, five rows of five, which logo reads as g[y * gw + x]; a glyph of
    // another size needs gw and gh changed there. Letters not listed come out blank.
    switch (c) {
        case 'B':
            return "1111010001111101000111110";
        case 'O':
            return "0111010001100011000101110";
        case 'N':
            return "1000111001101011001110001";
        case 'E':
            return "1111110000111101000011111";
        case 'W':
            return "1000110001101011101110001";
        case 'I':
            return "1111100100001000010011111";
        case 'L':
            return "1000010000100001000011111";
        case 'D':
            return "1111010001100011000111110";
        default:
            return "0000000000000000000000000";
    }
}

Image logo() {
    const std::string word = "BONEWILD";
    const int cell = 2, gw = 5, gh = 5;
    // Eight letters of six cells (five plus a gap) at 2 pixels make 96, and 4 more for margins
    // give 100 by 16. The margins leave room for the outline.
    Image small(int(word.size()) * (gw + 1) * cell + 4, gh * cell + 6);
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char* g = glyph(word[i]);
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x)
                if (g[y * gw + x] == '1') {
                    const int px = 2 + int(i) * (gw + 1) * cell + x * cell, py = 2 + y * cell;
                    const Rgba c = y < 2 ? kBone.light : y < 4 ? kBone.mid : kBone.dark;
                    small.fill_rect(px, py, cell, cell, c);
                }
    }
    small.outline(kInk);
    // A drop shadow, then the whole logo three times larger.
    Image shadowed(small.width() + 1, small.height() + 1);
    // The tinted copy goes down first, one pixel right and below, and the logo then covers most of
    // it; the shift is why the canvas is one pixel larger.
    Image ink = small;
    ink.tint(kInk, 1.0);
    shadowed.blit(ink, 1, 1);
    shadowed.blit(small, 0, 0);
    return shadowed.scaled(3);
}

// A landscape behind the title: hills, the home house, a bone moon.
Image title_background() {
    // Drawn at 160 by 90 and enlarged at the end to 640 by 360, so the numbers below are pixels of
    // the small picture.
    const int W = 160, H = 90;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        img.fill_rect(0, y, W, 1, mix(rgb(0x3f56b4), rgb(0xffb55a), double(y) / 60));
    const Pen p{img, 1, 0, 0};
    p.fell(128, 20, 9, 9, with_alpha(kYellow.light, 90));
    p.ell(128, 20, 6, 6, kBone, false);
    // y grows downwards, so the test fills from a wavy ridge to the bottom. The hills go from back
    // to front, with ridges at rows 48 to 64, 58 to 70 and 73 to 79.
    img.fill_shape([&](double x, double y) { return y > 56 + 8 * std::sin(x / 20.0); },
                   kGreen.dark);
    img.fill_shape([&](double x, double y) { return y > 64 + 6 * std::sin(x / 13.0 + 2); },
                   kGreen.mid);
    img.fill_shape([&](double x, double y) { return y > 76 + 3 * std::sin(x / 9.0 + 1); },
                   kLime.mid);
    // The trees reuse the sine of the middle hill, x / 13 + 2, to follow its ridge, so change the
    // two together.
    for (int i = 0; i < 5; ++i) {
        const double x = 10 + i * 34;
        p.rect(x - 1, 56 + 6 * std::sin(x / 13.0 + 2), 2, 6, kWood);
        p.ell(x, 52 + 6 * std::sin(x / 13.0 + 2), 5, 5, kLeaf);
    }
    return img.scaled(4);
}

Image home_background() {
    const int W = 160, H = 90;
    Image img(W, H);
    img.fill(kWood.mid);
    for (int x = 0; x < W; x += 10) img.fill_rect(x, 0, 1, 60, kWood.dark);
    for (int x = 5; x < W; x += 20) img.fill_rect(x, 10, 1, 2, kWood.light);
    img.fill_rect(0, 60, W, 30, kTan.mid);
    for (int y = 62; y < H; y += 6) img.fill_rect(0, y, W, 1, kTan.dark);
    // Drawn after the wall seams, so that it covers their lower ends.
    img.fill_rect(0, 58, W, 2, kWood.dark);
    const Pen p{img, 1, 0, 0};
    p.rect(16, 14, 24, 18, kWood);
    p.rect(18, 16, 20, 14, kSky, false);
    p.rect(120, 40, 26, 20, kBrown);
    p.rect(118, 38, 30, 3, kWood);
    p.ell(80, 74, 26, 7, kRed, false);
    return img.scaled(4);
}

Image map_background() {
    const int W = 160, H = 90;
    Image img(W, H);
    img.fill(kSky.mid);
    Dice d(5);
    for (int i = 0; i < 40; ++i) img.fill_rect(d.pick(W), d.pick(H), 3, 1, kSky.light);
    const Pen p{img, 1, 0, 0};
    // The sand ellipse is the largest and comes first; what the patches after it leave uncovered
    // reads as the beach.
    p.ell(80, 46, 68, 38, kSand);
    p.ell(70, 44, 50, 28, kLime, false);
    p.ell(100, 34, 22, 14, kGreen, false);
    p.ell(40, 56, 16, 10, kTan, false);
    p.ell(122, 58, 12, 8, kSnow, false);
    for (int i = 0; i < 12; ++i) {
        const double x = 22 + i * 10.0, y = 46 + 12 * std::sin(i * 0.9);
        p.dot(x, y, kBrown.mid, 1);
    }
    return img.scaled(4);
}

}  // namespace

void make_ui(Out& out) {
    // The shades run from darkest to lightest.
    const Ramp cream{rgb(0xc89c62), rgb(0xf4e2b8), rgb(0xfff8e0)};
    out.save("textures/ui/button.png", box(48, 20, cream, 5));
    out.save("textures/ui/button_pressed.png", box(48, 20, cream, 5, true));
    out.save("textures/ui/button_ok.png", box(48, 20, kGreen, 5));
    out.save("textures/ui/button_cancel.png", box(48, 20, kRed, 5));
    out.save("textures/ui/button_blue.png", box(48, 20, kSky, 5));
    {
        // A radius of 11 on 24 pixels leaves 2 straight pixels per side, so the box is almost a
        // circle.
        Image back = box(24, 24, cream, 11);
        Pen p{back, 1, 0, 0};
        p.fpoly({{6, 12}, {12, 6}, {12, 9.5}, {18, 9.5}, {18, 14.5}, {12, 14.5}, {12, 18}}, kInk);
        out.save("textures/ui/button_back.png", back);
        out.save("textures/ui/button_round.png", box(24, 24, cream, 11));
    }
    out.save("textures/ui/panel.png", panel(48, 48, kWood, cream, 5));
    out.save("textures/ui/popup.png", panel(64, 48, kBrown, cream, 6));
    out.save("textures/ui/slot.png", box(28, 28, kTan, 5, true));
    out.save("textures/ui/bar_frame.png", box(48, 10, kCharcoal, 4, true));
    {
        Image f(8, 6);
        f.fill(kRed.mid);
        f.fill_rect(0, 0, 8, 2, kRed.light);
        f.fill_rect(0, 5, 8, 1, kRed.dark);
        out.save("textures/ui/bar_hp_fill.png", f);
        // The canvas is reused: this paints over the red bar, which has been saved by now.
        f.fill(kSky.mid);
        f.fill_rect(0, 0, 8, 2, kSky.light);
        f.fill_rect(0, 5, 8, 1, kSky.dark);
        out.save("textures/ui/bar_xp_fill.png", f);
    }
    {
        Image b = box(160, 32, kBlue, 8);
        // 10 pixels narrower and 8 lower than the banner, so placing it at (5, 4) centres it.
        Image in = box(150, 24, kSky, 6, true);
        b.blit(in, 5, 4);
        out.save("textures/ui/banner.png", b);
        Image w = box(160, 32, kRed, 8);
        Pen p{w, 1, 0, 0};
        for (double x : {14.0, 146.0}) {
            p.poly({{x, 6}, {x + 8, 26}, {x - 8, 26}}, kYellow);
            w.fill_rect(int(x) - 1, 11, 2, 8, kInk);
            w.fill_rect(int(x) - 1, 21, 2, 2, kInk);
        }
        out.save("textures/ui/warning.png", w);
    }
    // Icons.
    {
        Image bone(16, 16);
        Pen p{bone, 1, 0, 0};
        p.line(4, 12, 12, 4, 3, kBone);
        for (P e : {P{3, 11}, P{5, 13}, P{11, 3}, P{13, 5}}) p.ell(e.x, e.y, 2.2, 2.2, kBone);
        // A slightly thinner line over the knobs hides their edges where they meet the shaft.
        p.line(4.5, 11.5, 11.5, 4.5, 2.6, kBone, false);
        bone.outline(kInk);
        out.save("textures/ui/icon_bone.png", bone);

        Image heart(16, 16);
        Pen h{heart, 1, 0, 0};
        heart.shade_shape(
            [](double x, double y) {
                // v is negated because y grows downwards, and 0.25 shifts the shape within the
                // icon. The test is the heart curve (u^2 + v^2 - 1)^3 <= u^2 v^3: at (8, 8) a is
                // about -0.94, so the point is inside; at (0, 0) the left side is about 19.8 and
                // the right 4.9, so it is outside.
                const double u = (x - 8) / 6.5, v = -(y - 8) / 6.5 + 0.25;
                const double a = u * u + v * v - 1;
                return a * a * a - u * u * v * v * v <= 0;
            },
            kRed, true);
        h.dot(5, 5, kWhite);
        heart.outline(kInk);
        out.save("textures/ui/icon_heart.png", heart);

        Image xp(16, 16);
        std::vector<P> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, on radii 7 and 3 in turn, make a five-pointed star.
            // Starting a quarter turn back puts the first point at the top, (8, 1.5).
            const double a = -kTau / 4 + i * kTau / 10, rr = i % 2 ? 3.0 : 7.0;
            pts.push_back({8 + std::cos(a) * rr, 8.5 + std::sin(a) * rr});
        }
        xp.shade_poly(pts, kYellow, true);
        xp.outline(kInk);
        out.save("textures/ui/icon_xp.png", xp);

        Image plus = box(16, 16, kGreen, 4);
        plus.fill_rect(7, 4, 3, 8, kWhite);
        plus.fill_rect(4, 7, 9, 3, kWhite);
        out.save("textures/ui/icon_plus.png", plus);

        Image check(16, 16);
        Pen c{check, 1, 0, 0};
        c.line(3, 8, 7, 12, 2.6, kLime);
        c.line(7, 12, 13, 4, 2.6, kLime);
        // The outline comes after both strokes, so it runs round the whole mark and not across the
        // joint at (7, 12).
        check.outline(kInk);
        out.save("textures/ui/icon_check.png", check);

        Image cross(16, 16);
        Pen x{cross, 1, 0, 0};
        x.line(4, 4, 12, 12, 2.8, kRed);
        x.line(12, 4, 4, 12, 2.8, kRed);
        cross.outline(kInk);
        out.save("textures/ui/icon_cross.png", cross);

        Image lock(16, 16);
        Pen l{lock, 1, 0, 0};
        l.ell(8, 6, 3.6, 4, kSteel);
        l.fell(8, 6.3, 1.8, 2.4, rgb(0, 0));
        l.rect(3, 7, 10, 7, kGold);
        l.dot(7.5, 9, kInk, 1);
        l.dot(7.5, 10.5, kInk, 1);
        lock.outline(kInk);
        out.save("textures/ui/icon_lock.png", lock);
    }
    // The skull-power button with the skull emblem, and its light (a soft ring shown when
    // charged).
    {
        Image btn = box(40, 40, kPurple, 19);
        // The index follows the length of the word list, so a word added at its end changes this
        // emblem.
        Image skull = skull_icon(int(skull_words().size()) - 1).scaled(2);  // the crowned skull
        btn.blit(skull, 4, 4);
        out.save("textures/ui/skull_power_button.png", btn);
        Image light(56, 56);
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) {
                const double d = std::hypot(x + 0.5 - 28, y + 0.5 - 28);
                // Strongest at radius 22 and zero at 16 and 28, the picture's edge. At 25, a is
                // 0.5 and the alpha 100. The 0.5 added to x and y measures from the pixel's
                // centre.
                const double a = std::max(0.0, 1 - std::abs(d - 22) / 6);
                if (a > 0) light.set(x, y, with_alpha(kYellow.light, std::uint8_t(a * 200)));
            }
        for (int i = 0; i < 8; ++i) {
            const double a = i * kTau / 8;
            light.fill_ellipse(28 + std::cos(a) * 24, 28 + std::sin(a) * 24, 1.6, 1.6, kWhite);
        }
        out.save("textures/ui/skull_power_light.png", light);
    }
    {
        Image eq = box(32, 32, kTan, 7);
        Image bag(16, 16);
        Pen p{bag, 1, 0, 0};
        p.ell(8, 10, 6, 5, kBrown);
        p.rect(5, 3, 6, 3, kBrown);
        p.rect(3, 8, 10, 2, kWood, false);
        bag.outline(kInk);
        eq.blit(bag.scaled(1), 8, 8);
        Image sword = weapon_icon(5);
        // Drawn after the bag so that the sword lies over it.
        eq.blit(sword, 12, 2);
        out.save("textures/ui/equip_button.png", eq);
    }
    {
        // Map buttons: a flag on a round base; the locked one grey.
        Image pin(24, 28);
        Pen p{pin, 1, 0, 0};
        p.ell(12, 23, 9, 4, kTan);
        p.line(12, 22, 12, 4, 1.4, kWood, false);
        p.poly({{12.5, 4}, {22, 7.5}, {12.5, 11}}, kRed);
        pin.outline(kInk);
        out.save("textures/ui/map_button.png", pin);
        // Copied after the outline, so both buttons share one shape. Greying comes before the lock
        // is added, which keeps the lock in colour.
        Image locked = pin;
        locked.grey_out(1.0, 0.7);
        Image lock(16, 16);
        Pen l{lock, 1, 0, 0};
        l.ell(8, 8, 2.6, 3, kSteel);
        l.fell(8, 8.2, 1.2, 1.8, rgb(0, 0));
        l.rect(4.5, 9, 7, 5, kGold);
        lock.outline(kInk);
        locked.blit(lock, 4, 12);
        out.save("textures/ui/map_button_locked.png", locked);
    }
    out.save("textures/ui/kill_counter.png", panel(64, 20, kCharcoal, kGrey, 3));
    out.save("textures/ui/title_logo.png", logo());
    out.save("textures/ui/title_background.png", title_background());
    out.save("textures/ui/home_background.png", home_background());
    out.save("textures/ui/map_background.png", map_background());
}

}  // namespace assetgen
