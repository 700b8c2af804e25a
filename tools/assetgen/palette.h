// The shared palette: every picture is drawn from these ramps (shadow, body, light), the
// ink outline and the soft shadow. docs/ART.md lists the same values.
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen::pal {

constexpr Rgba kInk = rgb(0x1d1726);         // outlines
constexpr Rgba kShadow = rgb(0x000000, 80);  // soft shadow under actors
// A warm white; the pure 0xffffff is kSnow's light shade.
constexpr Rgba kWhite = rgb(0xfff8e8);
// The same value as kInk, so eyes match the outlines; to keep that, change both together.
constexpr Rgba kEye = rgb(0x1d1726);

// The braces fill a ramp by position, darkest shade first. A new ramp has to keep that order, or
// its shading turns inside out.
constexpr Ramp kBone{rgb(0xa89a86), rgb(0xe4dccb), rgb(0xfffbf0)};
constexpr Ramp kSkin{rgb(0xb8734e), rgb(0xe8a878), rgb(0xffd3a8)};
constexpr Ramp kDarkSkin{rgb(0x6e4330), rgb(0x9c6446), rgb(0xc48a62)};
constexpr Ramp kRed{rgb(0x8c1f2c), rgb(0xd63a3a), rgb(0xff7b63)};
constexpr Ramp kOrange{rgb(0xa2481e), rgb(0xe8792c), rgb(0xffb55a)};
constexpr Ramp kYellow{rgb(0xc08a1a), rgb(0xf4cf3a), rgb(0xfff08c)};
constexpr Ramp kGold{rgb(0x9a6a12), rgb(0xe0a82a), rgb(0xffe27a)};
constexpr Ramp kLime{rgb(0x4e8a22), rgb(0x8cc83c), rgb(0xcdf07a)};
constexpr Ramp kGreen{rgb(0x1f5c34), rgb(0x34934a), rgb(0x6fcf6a)};
constexpr Ramp kTeal{rgb(0x17595e), rgb(0x2a9a8e), rgb(0x69d6c0)};
constexpr Ramp kSky{rgb(0x3066a8), rgb(0x5ba4e0), rgb(0xa6dcff)};
constexpr Ramp kBlue{rgb(0x23306e), rgb(0x3f56b4), rgb(0x7a93e8)};
constexpr Ramp kPurple{rgb(0x45235e), rgb(0x7a3fa0), rgb(0xb67ad6)};
constexpr Ramp kPink{rgb(0xb0506e), rgb(0xf08aa6), rgb(0xffc4d4)};
constexpr Ramp kBrown{rgb(0x4c2c1c), rgb(0x7e4b2c), rgb(0xb07848)};
constexpr Ramp kTan{rgb(0x8e6a3e), rgb(0xc89c62), rgb(0xeccb8e)};
constexpr Ramp kSand{rgb(0xb49458), rgb(0xe2c68a), rgb(0xfbe8b8)};
constexpr Ramp kGrey{rgb(0x4a4a58), rgb(0x7c7c8c), rgb(0xb4b4c2)};
constexpr Ramp kSteel{rgb(0x5a6678), rgb(0x94a2b4), rgb(0xdce6f0)};
constexpr Ramp kCharcoal{rgb(0x1f1f2a), rgb(0x34343f), rgb(0x54545f)};
constexpr Ramp kSnow{rgb(0xa8bcd4), rgb(0xdce8f4), rgb(0xffffff)};
constexpr Ramp kZombie{rgb(0x4a6a3a), rgb(0x7ea05a), rgb(0xb4d08a)};
constexpr Ramp kLava{rgb(0xa82010), rgb(0xf05a1a), rgb(0xffc040)};
constexpr Ramp kNight{rgb(0x141628), rgb(0x262a48), rgb(0x3c4470)};
constexpr Ramp kBlossom{rgb(0xd0709a), rgb(0xf6a8c8), rgb(0xffe0ee)};
constexpr Ramp kWood{rgb(0x5a3420), rgb(0x8a5630), rgb(0xbc8450)};
constexpr Ramp kLeaf{rgb(0x1e5a2a), rgb(0x2e8a3a), rgb(0x5cc050)};
constexpr Ramp kStone{rgb(0x5c5868), rgb(0x8a8698), rgb(0xbcb8c8)};
constexpr Ramp kIce{rgb(0x5a96c8), rgb(0x9cd0f0), rgb(0xe0f6ff)};
constexpr Ramp kSwamp{rgb(0x2a3a22), rgb(0x4a5e34), rgb(0x72864a)};
constexpr Ramp kMagma{rgb(0x3a1414), rgb(0x5e2222), rgb(0x8a3a2a)};

// Mixes two colours: t = 0 gives a, t = 1 gives b.
constexpr Rgba mix(Rgba a, Rgba b, double t) {
    // Clamping keeps each channel between those of a and b, so the narrowing to eight bits below
    // can't overflow: t = 1.5 gives exactly b.
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        // The cast cuts off the fraction, so the added 0.5 rounds to the nearest value: 10 to 21
        // at t = 0.5 is 15.5 + 0.5 = 16. Doubles also allow y below x: 200 to 100 at t = 0.25
        // gives 175.
        return std::uint8_t(double(x) + (double(y) - double(x)) * t + 0.5);
    };
    // Alpha is mixed like the colours and doesn't weight them, so a fully clear colour still pulls
    // the result towards its own red, green and blue.
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Replaces the alpha outright, whatever c had; the colour channels pass through unscaled.
constexpr Rgba with_alpha(Rgba c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace assetgen::pal
