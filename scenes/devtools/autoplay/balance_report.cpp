#include "scenes/devtools/autoplay/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/frontend/sdl_canvas.h"

namespace bonewild {
namespace {

struct Bar {
    std::string label;
    double value;
};

std::string number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, v == static_cast<std::int64_t>(v) ? "%.0f" : "%.1f", v);
    return s;
}

// One bar chart, 640 x 360: a title, bars with their values, labels under them.
bool bar_chart(platform::Log& log, const std::string& path, const std::string& title,
               const std::vector<Bar>& bars) {
    platform::SoftwareCanvas surface(log, {640, 360});
    if (!surface.ok()) return false;
    platform::Canvas& c = surface.canvas();
    surface.canvas().begin_frame();
    c.clear({250, 248, 240, 255});
    c.draw_text(title, {320, 8}, 16, {30, 30, 30, 255}, platform::TextAlign::Center);
    double top = 0;
    for (const Bar& b : bars) top = std::max(top, b.value);
    if (top <= 0) top = 1;
    const double left = 40, right = 620, base = 320, height = 260;
    c.fill_rect({left, base, right - left, 1}, {60, 60, 60, 255});
    const double slot = bars.empty() ? 0 : (right - left) / static_cast<double>(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double h = height * bars[i].value / top;
        const double x = left + slot * static_cast<double>(i);
        c.fill_rect({x + slot * 0.15, base - h, slot * 0.7, h}, {200, 120, 60, 255});
        c.draw_text(number(bars[i].value), {x + slot / 2, base - h - 14}, 10, {30, 30, 30, 255},
                    platform::TextAlign::Center);
        c.draw_text(bars[i].label, {x + slot / 2, base + 6}, slot < 40 ? 8 : 10, {30, 30, 30, 255},
                    platform::TextAlign::Center);
    }
    return surface.canvas().save_png(path);
}

}  // namespace

bool write_balance_report(platform::Log& log, const AutoplayStats& stats, const std::string& dir,
                          std::uint64_t seed, double seconds) {
    std::error_code ec;
    const std::filesystem::path root(dir);
    std::filesystem::create_directories(root / "balance", ec);
    if (ec) {
        log.error("balance report: cannot make " + (root / "balance").string() + ": " +
                  ec.message());
        return false;
    }
    std::vector<Bar> levels, kills, kings;
    for (const auto& [lv, at] : stats.level_at) levels.push_back({std::to_string(lv), at / 60.0});
    for (const auto& [world, n] : stats.kills)
        kills.push_back({world.substr(world.find('_') + 1), static_cast<double>(n)});
    for (const auto& [skull, t] : stats.king_time)
        kings.push_back({skull.substr(skull.find('_') + 1), t});
    const std::vector<Bar> bones{{"earned", static_cast<double>(stats.bones_earned)},
                                 {"spent", static_cast<double>(stats.bones_spent)},
                                 {"deaths", static_cast<double>(stats.deaths)}};
    bool ok = bar_chart(log, (root / "balance/levels.png").string(),
                        "Minutes of play to reach each level", levels) &&
              bar_chart(log, (root / "balance/bones.png").string(),
                        "Bones earned and spent, and deaths", bones) &&
              bar_chart(log, (root / "balance/kills.png").string(), "Kills per world", kills) &&
              bar_chart(log, (root / "balance/kings.png").string(),
                        "Seconds in the world until its king's skull", kings);
    std::ofstream md(root / "BALANCE.md");
    md << "# Balance\n\nWritten by `scripts/balance` (do not edit by hand): one headless autoplay"
          " run from a fresh record, `--seed "
       << seed << "`, " << number(seconds / 60.0)
       << " minutes of game time.\n\n"
          "| Figure | Value |\n|---|---|\n"
       << "| levels reached | " << (stats.level_at.empty() ? 1 : stats.level_at.back().first)
       << " |\n| bones earned | " << stats.bones_earned << " |\n| bones spent | "
       << stats.bones_spent << " |\n| deaths | " << stats.deaths << " |\n| kings beaten | "
       << stats.king_time.size() << " |\n\n"
       << "![time to each level](balance/levels.png)\n\n"
          "![bones and deaths](balance/bones.png)\n\n"
          "![kills per world](balance/kills.png)\n\n"
          "![time per king](balance/kings.png)\n";
    ok = ok && md.good();
    if (!ok) log.error("balance report: could not write all of " + dir);
    return ok;
}

}  // namespace bonewild
