// Small pixel-art shapes drawn cell by cell on the logical screen (the canvas fills only
// rectangles): an arrow head turned any way and a flat ring on the ground, each outlined in
// ink like every picture of the game.
#pragma once

#include <string>

#include "platform/core/vec2.h"
#include "platform/render/canvas.h"

namespace bonewild {

inline constexpr platform::Color kInk{0x1d, 0x17, 0x26, 255};

// An arrow (a head on a short stem) centred on `at`, `length` px from its tail to its tip,
// turned `degrees` clockwise from the right.
void draw_arrow(platform::Canvas& canvas, platform::Vec2 at, double degrees, double length,
                platform::Color fill);

// A ring lying on the ground around `at`: `rx` px wide on each side, half as tall.
void draw_ground_ring(platform::Canvas& canvas, platform::Vec2 at, double rx, platform::Color fill);

// Text with an ink outline one pixel wide all round, its bottom at `at.y`, aligned about `at.x`.
void draw_outlined_text(platform::Canvas& canvas, const std::string& text, platform::Vec2 at,
                        double size, platform::Color fill,
                        platform::TextAlign align = platform::TextAlign::Center);

}  // namespace bonewild
