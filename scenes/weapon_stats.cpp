/*
 * Writes a weapon's bonuses into four labels and reads them back as numbers for a dump. bind()
 * finds the labels under one path, show() fills them, and shown() parses their text, so a dump
 * holds the figures as displayed, rounding included.
 */
#include "scenes/weapon_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/label.h"

namespace bonewild {
namespace {

// A label's text as a number ("+2", "-0.1"); null when it holds none.
nlohmann::json number_of(const platform::Label& label) {
    const std::string text = label.text();
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "+2" gives 2, while "2x" gives null.
    if (text.empty() || end != text.c_str() + text.size()) return nullptr;
    // Doubles of this size hold whole numbers exactly, so the cast loses nothing.
    if (v == std::floor(v) && std::abs(v) < 1e15) return static_cast<std::int64_t>(v);
    return v;
}

}  // namespace

void WeaponStats::bind(platform::UiBinder& ui, const std::string& path) {
    root_ = ui.get<platform::Control>(path);
    attack_ = ui.get<platform::Label>(path + "/Attack");
    period_ = ui.get<platform::Label>(path + "/Period");
    reach_ = ui.get<platform::Label>(path + "/Reach");
    uses_ = ui.get<platform::Label>(path + "/Uses");
}

std::string WeaponStats::signed_whole(std::int64_t v) {
    return (v > 0 ? "+" : "") + std::to_string(v);
}

std::string WeaponStats::signed_tenths(double v) {
    // Rounding comes before the zero test, so 0.04 shows as "0" and not "+0.0", while -0.14 shows
    // as "-0.1".
    const long long tenths = std::llround(v * 10);
    if (tenths == 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.1f", static_cast<double>(tenths) / 10);
    return buf;
}

void WeaponStats::show(const WeaponBonus& row) {
    // One pointer is tested for all four labels: the last that bind() assigns.
    if (!uses_) return;
    attack_->set_plain_text(signed_whole(row.attack));
    period_->set_plain_text(signed_tenths(row.attack_speed));
    reach_->set_number(row.radius);
    uses_->set_number(row.kind->hp);
}

void WeaponStats::set_visible(bool on) {
    if (root_) root_->set_visible(on);
}

nlohmann::json WeaponStats::shown() const {
    // A panel hidden by itself or through a parent gives null, not stale figures.
    if (!uses_ || !root_ || !root_->visible_in_tree()) return nullptr;
    return {{"attack", number_of(*attack_)},
            {"period", number_of(*period_)},
            {"reach", number_of(*reach_)},
            {"uses", number_of(*uses_)}};
}

}  // namespace bonewild
