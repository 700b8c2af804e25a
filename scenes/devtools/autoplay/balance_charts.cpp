/*
 * Draws one chart of medians and percentile bands into an off-screen software canvas and saves it
 * as a PNG. The vertical scale is settled first from the shown entries or the height names, since
 * the grid, bands and medians all convert values to pixels with it. The grid goes down before the
 * bands so that they cover it. Labels come with their slots, thinned out to suit the widest one.
 */
#include "scenes/devtools/autoplay/balance_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/frontend/sdl_canvas.h"

namespace bonewild {
namespace {

constexpr platform::Color kInk{30, 30, 30, 255};
constexpr platform::Color kGrid{215, 212, 200, 255};
constexpr platform::Color kBand{240, 180, 120, 255};
constexpr platform::Color kMedian{150, 60, 20, 255};

std::string number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, std::abs(v - std::round(v)) < 1e-9 ? "%.0f" : "%.1f", v);
    return s;
}

// A round step for about five lines of the grid up to `top`.
double grid_step(double top) {
    // The top must be above 0 for the logarithm. For 120 the raw step is 24 and the scale 10, so
    // 50 is taken and lines fall at 0, 50 and 100; for 37 the raw 7.4 exceeds 5 and the step
    // becomes 10.
    const double raw = top / 5;
    const double scale = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * scale) return m * scale;
    return 10 * scale;
}

}  // namespace

bool draw_band_chart(platform::Log& log, const std::string& path, const BandChart& chart) {
    constexpr double kWidth = 640, kHeight = 360;
    platform::SoftwareCanvas surface(log, {kWidth, kHeight});
    if (!surface.ok()) return false;
    platform::Canvas& c = surface.canvas();
    surface.canvas().begin_frame();
    c.clear({250, 248, 240, 255});
    c.draw_text(chart.title, {kWidth / 2, 8}, 16, kInk, platform::TextAlign::Center);
    c.draw_text(chart.unit + " (median, shaded from the 10th to the 90th percentile)",
                {kWidth / 2, 28}, 10, kInk, platform::TextAlign::Center);
    const bool named = !chart.height_names.empty();
    const double left = named ? 80 : 44, right = kWidth - 12, base = kHeight - 32, top_y = 48;
    double top = named ? static_cast<double>(chart.height_names.size() - 1) : 0;
    for (const BandEntry& e : chart.entries)
        if (e.shown) top = std::max(top, e.high);
    // With no shown entry above 0 the top would be 0, and both the scale's division and grid_step
    // would break.
    if (top <= 0) top = 1;
    const double scale = (base - top_y) / top;
    // The grid and its numbers (or names) on the left.
    const double step = named ? 1 : grid_step(top);
    // The tolerance keeps the topmost line when repeated adding lands a hair above the top.
    for (double v = 0; v <= top + 1e-9; v += step) {
        // Pixel rows count downward, so a value's height is subtracted from the base line.
        const double y = base - v * scale;
        c.fill_rect({left, y, right - left, 1}, kGrid);
        const auto i = static_cast<std::size_t>(std::lround(v));
        const std::string text = named ? chart.height_names[i] : number(v);
        c.draw_text(text, {left - 6, y - 6}, 10, kInk, platform::TextAlign::Right);
    }
    c.fill_rect({left, base, right - left, 1}, {60, 60, 60, 255});
    const std::size_t n = chart.entries.size();
    const double slot = n ? (right - left) / static_cast<double>(n) : 0;
    // The labels under their slots: on two rows, staggered, when one row is too narrow for
    // them, and only every k-th when two rows are too.
    const double text = slot < 30 ? 8 : 10;
    double widest = 0;
    for (const BandEntry& e : chart.entries)
        widest = std::max(widest, c.text_size(e.label, text).x);
    const bool staggered = widest + 4 > slot;
    // The 2.5 reckons with labels spread over two rows. Sixty entries without height names get
    // slots of about 9.7 px; a widest label of 30 px then gives 1.23, rounded up to every second
    // label.
    const auto every =
        static_cast<std::size_t>(std::max(1.0, std::ceil(widest / (2.5 * std::max(slot, 1.0)))));
    for (std::size_t i = 0; i < n; ++i) {
        const BandEntry& e = chart.entries[i];
        const double x = left + slot * static_cast<double>(i);
        if (e.shown) {
            const double hi = base - e.high * scale, lo = base - e.low * scale;
            // A band whose low and high coincide still gets one pixel of height.
            c.fill_rect({x + slot * 0.1, hi, slot * 0.8, std::max(1.0, lo - hi)}, kBand);
            c.fill_rect({x + slot * 0.05, base - e.median * scale - 1.5, slot * 0.9, 3}, kMedian);
        }
        // Only the label is skipped; the band is already drawn. An entry that is not shown keeps
        // its slot and label, so gaps stay visible.
        if (i % every != 0) continue;
        // Dividing by the step numbers the drawn labels 0, 1, 2, so neighbours alternate rows;
        // plain i would put them all on one row when the step is even.
        const double row = staggered && (i / every) % 2 == 1 ? text + 2 : 0;
        c.draw_text(e.label, {x + slot / 2, base + 4 + row}, text, kInk,
                    platform::TextAlign::Center);
    }
    const bool ok = surface.canvas().save_png(path);
    if (!ok) log.error("balance report: could not save the chart " + path);
    return ok;
}

}  // namespace bonewild
