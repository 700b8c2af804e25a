/*
 * Watches a long run by testing the progress record, the world's things and the process memory
 * once per simulated minute. The update adds up game time and calls the check when a minute is
 * full; the check asks broken_invariant about the record and the current screen, then compares
 * memory with its first reading. The first breach is logged and sets a flag that ends further
 * checking. The owner calls finish once at the end, before reading the summary, so that the last
 * part-minute is covered too.
 */
#include "scenes/devtools/autoplay/SoakCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "globals/game_context.h"
#include "globals/user_data.h"
#include "platform/core/tree.h"
#include "scenes/GameOver.h"
#include "scenes/Things.h"
#include "scenes/kit/fighter.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

// Resident memory in bytes, or -1 where the system does not say.
std::int64_t resident_bytes() {
    // The second number in statm is the resident set, counted in pages, hence the multiplication
    // by the page size.
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

std::string at(const platform::Node& n) {
    const platform::Vec2 p = n.global_position();
    return n.name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Hit points below 0 are what a death leaves in the record until the game-over screen restores
// them: they hold in the dying hero's world and on that screen (the bar shows 0, and a hero
// starting from a record saved so is healed). A living hero at 0 or below should have died.
std::optional<std::string> broken_hit_points(platform::Node* screen, const UserData& d) {
    // The game-over screen is let through first, since it holds no world in which to look for the
    // hero.
    if (dynamic_cast<GameOver*>(screen)) return std::nullopt;
    const Fighter* hero = nullptr;
    if (auto* world = dynamic_cast<World*>(screen))
        hero = dynamic_cast<const Fighter*>(world->things().find("Player"));
    // The death flag must be tested before the hit points, or each death would be reported as a
    // living hero at 0. With no hero found, exactly 0 passes and only a negative value is a
    // breach.
    if (hero && hero->isDeath) return std::nullopt;
    if (hero && d.hp <= 0) return "a living hero at " + std::to_string(d.hp) + " hit points";
    if (d.hp < 0) return "hit points " + std::to_string(d.hp) + " below 0";
    return std::nullopt;
}

}  // namespace

// Returns the first breach it meets, the record's before the world's, so one message may hide
// others. On a screen that is not a world only the record is judged.
std::optional<std::string> broken_invariant(platform::Node* screen, const UserData& d) {
    if (d.lv < 1 || d.lv > 99) return "level " + std::to_string(d.lv) + " outside 1-99";
    if (d.bone_point < 0) return "bones " + std::to_string(d.bone_point) + " below 0";
    // Values of 0 or less are left to broken_hit_points, which knows when they are allowed.
    if (d.hp > 0 && d.hp > d.max_hp)
        return "hit points " + std::to_string(d.hp) + " above the maximum " +
               std::to_string(d.max_hp);
    if (auto why = broken_hit_points(screen, d)) return why;
    if (!d.equip_item.empty() &&
        std::none_of(d.items.begin(), d.items.end(),
                     [&d](const ItemRecord& r) { return r.name == d.equip_item; }))
        return "the worn weapon " + d.equip_item + " is not owned";
    auto* world = dynamic_cast<World*>(screen);
    if (!world) return std::nullopt;
    const auto& things = world->things().children();
    if (things.size() > SoakCheck::kMaxThings)
        return std::to_string(things.size()) + " things in the world";
    const platform::Vec2 lo = world->min_pos(), hi = world->max_pos();
    const double m = SoakCheck::kBoundsMargin;
    for (const auto& t : things) {
        // Fighters and pickups keep to the world; missiles fly out and expire.
        const bool kept = dynamic_cast<const Fighter*>(t.get()) || t->name().starts_with("Drop_");
        if (!kept) continue;
        const platform::Vec2 p = t->global_position();
        // Written as a negated "inside" test so that a NaN coordinate, which fails every
        // comparison, counts as outside.
        if (!(p.x >= lo.x - m && p.x <= hi.x + m && p.y >= lo.y - m && p.y <= hi.y + m))
            return at(*t) + " outside the world";
    }
    return std::nullopt;
}

SoakCheck::SoakCheck() : Node("SoakCheck") {
    set_pause_mode(platform::PauseMode::Process);
    set_process(true);
}

void SoakCheck::update(double dt) {
    if (failed_) return;
    time_ += dt;
    // The small tolerance keeps rounding in the summed steps from delaying a check by a frame. One
    // call makes at most one check, so a step of 130 s is caught up over the next update.
    if (time_ + 1e-9 < kPeriod * static_cast<double>(minutes_ + 1)) return;
    ++minutes_;
    check();
}

void SoakCheck::finish() {
    // A run that ends exactly on a checked minute, say at 120 s, is not checked twice.
    if (!failed_ && time_ > checked_at_) check();
}

void SoakCheck::check() {
    checked_at_ = time_;
    ++checks_;
    platform::Node* screen = tree()->current_screen();
    if (auto* world = dynamic_cast<World*>(screen))
        peak_things_ = std::max(peak_things_, world->things().children().size());
    const std::int64_t mem = resident_bytes();
    peak_memory_ = std::max(peak_memory_, mem);
    // The baseline is the first reading that succeeds; a failed one gives -1 and leaves it unset
    // for the next check.
    if (first_memory_ < 0) first_memory_ = mem;
    std::optional<std::string> why = broken_invariant(screen, game(*this).data().userData);
    // With 200 MiB at the baseline, the breach comes above 968 MiB. The check that sets the
    // baseline cannot trip this, and a breach already found keeps its own message.
    if (!why && mem >= 0 && mem > first_memory_ + kMaxGrowthBytes)
        why = "resident memory " + std::to_string(mem >> 20) + " MiB, " +
              std::to_string(first_memory_ >> 20) + " MiB at the first minute";
    if (!why) return;
    failed_ = true;
    const auto& seed = context().options().seed;
    // The minute is rounded, so a final check at 100 s is logged as minute 2.
    context().log().error("soak: minute " + std::to_string(std::llround(time_ / 60.0)) +
                          " of the run with --seed " +
                          (seed ? std::to_string(*seed) : std::string("(none)")) + " on " +
                          tree()->current_screen_name() + ": " + *why);
}

std::string SoakCheck::summary() const {
    return "soak: " + std::to_string(checks_) + " checks over " +
           std::to_string(std::llround(time_)) + " s of game time, at most " +
           std::to_string(peak_things_) + " things in a world, peak memory " +
           std::to_string(peak_memory_ >> 20) + " MiB" + (failed_ ? ", FAILED" : ", all held");
}

}  // namespace bonewild
