#include "scenes/devtools/autoplay/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "globals/weapon_catalogue.h"
#include "globals/world_catalogue.h"
#include "platform/core/log.h"
#include "scenes/devtools/autoplay/balance_charts.h"

namespace bonewild {
namespace {

// How a figure spreads over the runs that have it.
struct Spread {
    std::size_t runs = 0;
    double low = 0, median = 0, high = 0;
};

Spread spread(const std::vector<double>& values) {
    return {values.size(), quantile(values, 0.1), quantile(values, 0.5), quantile(values, 0.9)};
}

std::string fixed(double v, int digits = 1) {
    char s[32];
    std::snprintf(s, sizeof s, "%.*f", digits, v);
    return s;
}

std::string band_text(const Spread& s, int digits = 1) {
    return fixed(s.median, digits) + " | " + fixed(s.low, digits) + "–" + fixed(s.high, digits);
}

BandEntry entry(const std::string& label, const Spread& s) {
    return {label, s.low, s.median, s.high, s.runs > 0};
}

// "World_Jungle" is "Jungle", "Skull_Kong" is "Kong".
std::string short_name(const std::string& name) {
    const std::size_t cut = name.find('_');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The state at the start of minute m of the run, its end state past its last minute.
AutoplayStats::Minute at_minute(const BalanceRun& r, std::size_t m) {
    const AutoplayStats& s = r.stats;
    if (m < s.minutes.size() && static_cast<double>(m) * 60.0 <= r.seconds) return s.minutes[m];
    AutoplayStats::Minute end = s.minutes.empty() ? AutoplayStats::Minute{} : s.minutes.back();
    end.earned = s.bones_earned;
    end.spent = s.bones_spent;
    end.lost = s.bones_lost;
    end.deaths = s.deaths;
    if (!s.level_at.empty()) end.lv = s.level_at.back().first;
    return end;
}

// The kings the autoplay aims at, in the map's order, with their worlds.
struct KingGoal {
    std::string king, skull, world;
};
std::vector<KingGoal> kings_of_the_map() {
    std::vector<KingGoal> out;
    for (const WorldRow& r : kWorldCatalogue)
        if (!r.king.empty())
            out.push_back({std::string(r.king), std::string(r.skull), std::string(r.scene)});
    return out;
}

// The first king of the map, and how soon a new game should beat it.
constexpr double kFirstKingGoal = 1800.0;

// When the run beat the king, or a negative time when it did not.
double beaten_at(const BalanceRun& r, const std::string& king) {
    for (const auto& k : r.stats.kings)
        if (k.king == king) return k.at;
    return -1;
}

std::vector<BalanceRun> read_runs(platform::Log& log, const std::filesystem::path& file) {
    std::vector<BalanceRun> runs;
    std::ifstream in(file);
    std::string line, why;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty()) continue;
        if (auto run = decode_balance_run(line, why))
            runs.push_back(std::move(*run));
        else
            log.error("balance report: line " + std::to_string(n) + " of " + file.string() +
                      " is no run (" + why + "): left out");
    }
    return runs;
}

struct Report {
    const std::vector<BalanceRun>& runs;
    std::ostringstream md;
    std::vector<std::pair<std::string, BandChart>> charts;  // (file name, chart)
    double shortest = 0, longest = 0;

    explicit Report(const std::vector<BalanceRun>& r) : runs(r) {
        shortest = runs.empty() ? 0 : runs.front().seconds;
        for (const BalanceRun& run : runs) {
            shortest = std::min(shortest, run.seconds);
            longest = std::max(longest, run.seconds);
        }
    }

    // A figure of each run (skipped where it has none, a negative value).
    Spread over_runs(const std::function<double(const BalanceRun&)>& figure) const {
        std::vector<double> v;
        for (const BalanceRun& r : runs)
            if (const double x = figure(r); x >= 0) v.push_back(x);
        return spread(v);
    }

    void chart(const std::string& file, const std::string& what, BandChart c) {
        md << "![" << what << "](balance/" << file << ")\n\n";
        charts.emplace_back(file, std::move(c));
    }

    void head() {
        std::uint64_t first = runs.empty() ? 0 : runs.front().seed, last = first;
        for (const BalanceRun& r : runs) {
            first = std::min(first, r.seed);
            last = std::max(last, r.seed);
        }
        md << "# Balance\n\nWritten by `scripts/balance` (do not edit by hand): " << runs.size()
           << " headless autoplay runs from a fresh record, seeds " << first << "–" << last
           << ", each of " << fixed(shortest / 3600.0, 2);
        if (longest > shortest + 1) md << "–" << fixed(longest / 3600.0, 2);
        md << " hours of game time. Every figure is over the runs: its median, and the band from "
              "the 10th to the 90th percentile (a tenth of the runs lie below the band, a tenth "
              "above it). Times are minutes of game time from the start of a new game.\n\n";
    }

    void summary() {
        const std::vector<KingGoal> kings = kings_of_the_map();
        // Each king once, however often a run beat it again.
        const Spread beaten = over_runs([](const BalanceRun& r) {
            std::set<std::string> kings;
            for (const auto& k : r.stats.kings) kings.insert(k.king);
            return static_cast<double>(kings.size());
        });
        const Spread level = over_runs([](const BalanceRun& r) {
            return r.stats.level_at.empty() ? 1.0
                                            : static_cast<double>(r.stats.level_at.back().first);
        });
        std::size_t first_in_time = 0;
        const std::string first_king = kings.size() > 1 ? kings[1].king : std::string();
        for (const BalanceRun& r : runs) {
            const double at = beaten_at(r, first_king);
            if (at >= 0 && at <= kFirstKingGoal) ++first_in_time;
        }
        std::string never;
        for (const KingGoal& k : kings) {
            bool any = false;
            for (const BalanceRun& r : runs) any = any || beaten_at(r, k.king) >= 0;
            if (!any)
                never += (never.empty() ? "" : ", ") + k.king + " (" + short_name(k.world) + ")";
        }
        md << "## Summary\n\n| Figure | median | 10–90 % |\n|---|---|---|\n"
           << "| kings beaten in a run (each once) | " << band_text(beaten, 0) << " |\n"
           << "| level at the end | " << band_text(level, 0) << " |\n\n"
           << "- " << first_king << " (the jungle's) beaten within "
           << fixed(kFirstKingGoal / 60, 0) << " minutes of game time: **" << first_in_time
           << " of " << runs.size()
           << " runs**.\n- Kings no run beat: " << (never.empty() ? "none" : never) << ".\n\n";
    }

    void kings_section() {
        md << "## Time to beat each king\n\nMinutes of game time until the king first fell, over "
              "the runs that beat it; `runs` says how many did.\n\n"
              "| King | world | runs | median | 10–90 % |\n|---|---|---|---|---|\n";
        BandChart c{"Minutes of play until each king is beaten", "minutes of game time", {}, {}};
        for (const KingGoal& k : kings_of_the_map()) {
            const std::string king = k.king;
            const Spread s = over_runs([&king](const BalanceRun& r) {
                const double at = beaten_at(r, king);
                return at < 0 ? -1.0 : at / 60.0;
            });
            md << "| " << k.king << " | " << short_name(k.world) << " | " << s.runs << " | "
               << (s.runs ? band_text(s) : "— | —") << " |\n";
            c.entries.push_back(entry(short_name(k.king), s));
        }
        md << "\n";
        chart("kings.png", "time to beat each king", std::move(c));
    }

    void levels_section() {
        std::int64_t top = 1;
        for (const BalanceRun& r : runs)
            for (const auto& [lv, at] : r.stats.level_at) top = std::max(top, lv);
        md << "## Time to reach each level\n\n| Level | runs | median | 10–90 % "
              "|\n|---|---|---|---|\n";
        BandChart c{"Minutes of play to reach each level", "minutes of game time", {}, {}};
        for (std::int64_t lv = 1; lv <= top; ++lv) {
            const Spread s = over_runs([lv](const BalanceRun& r) {
                for (const auto& [l, at] : r.stats.level_at)
                    if (l >= lv) return at / 60.0;
                return -1.0;
            });
            md << "| " << lv << " | " << s.runs << " | " << band_text(s) << " |\n";
            c.entries.push_back(entry(std::to_string(lv), s));
        }
        md << "\n";
        chart("levels.png", "time to each level", std::move(c));
    }

    void rates_section() {
        using M = AutoplayStats::Minute;
        struct Rate {
            const char* name;
            std::int64_t M::*field;
        };
        const Rate rates[] = {{"deaths", &M::deaths},
                              {"bones earned", &M::earned},
                              {"bones spent (weapons, tolls)", &M::spent},
                              {"bones lost (deaths)", &M::lost}};
        md << "## Per hour of play\n\nOver each whole run: the figure divided by its hours of "
              "game time.\n\n| Per hour | median | 10–90 % |\n|---|---|---|\n";
        for (const Rate& rate : rates) {
            const Spread s = over_runs([&rate](const BalanceRun& r) {
                const M end = at_minute(r, std::numeric_limits<std::size_t>::max());
                return r.seconds > 0 ? static_cast<double>(end.*rate.field) * 3600.0 / r.seconds
                                     : -1.0;
            });
            md << "| " << rate.name << " | " << band_text(s) << " |\n";
        }
        md << "\n";
        const auto hours = static_cast<std::size_t>(std::ceil(longest / 3600.0 - 1e-9));
        BandChart earned{"Bones earned in each hour of play", "bones", {}, {}};
        BandChart deaths{"Deaths in each hour of play", "deaths", {}, {}};
        for (std::size_t h = 0; h < hours; ++h) {
            auto in_hour = [h](std::int64_t M::*field) {
                return [h, field](const BalanceRun& r) {
                    if (r.seconds < static_cast<double>(h + 1) * 3600.0 - 1) return -1.0;
                    return static_cast<double>(at_minute(r, (h + 1) * 60).*field -
                                               at_minute(r, h * 60).*field);
                };
            };
            const std::string label = std::to_string(h + 1);
            earned.entries.push_back(entry(label, over_runs(in_hour(&M::earned))));
            deaths.entries.push_back(entry(label, over_runs(in_hour(&M::deaths))));
        }
        chart("bones.png", "bones earned in each hour", std::move(earned));
        chart("deaths.png", "deaths in each hour", std::move(deaths));
    }

    void worlds_section() {
        md << "## Time in each world\n\nMinutes on each world's screen over a whole run, and its "
              "kills, over the runs that entered it.\n\n| World | runs | minutes: median | "
              "10–90 % | kills: median | 10–90 % |\n|---|---|---|---|---|---|\n";
        BandChart c{"Minutes in each world over a run", "minutes of game time", {}, {}};
        for (const WorldRow& w : kWorldCatalogue) {
            if (w.scene.empty()) continue;
            const std::string scene(w.scene);
            const Spread t = over_runs([&scene](const BalanceRun& r) {
                auto it = r.stats.world_seconds.find(scene);
                return it == r.stats.world_seconds.end() ? -1.0 : it->second / 60.0;
            });
            if (t.runs == 0) continue;
            const Spread k = over_runs([&scene](const BalanceRun& r) {
                if (!r.stats.world_seconds.contains(scene)) return -1.0;
                auto it = r.stats.kills.find(scene);
                return it == r.stats.kills.end() ? 0.0 : static_cast<double>(it->second);
            });
            md << "| " << short_name(scene) << " | " << t.runs << " | " << band_text(t) << " | "
               << band_text(k, 0) << " |\n";
            c.entries.push_back(entry(short_name(scene), t));
        }
        md << "\n";
        chart("worlds.png", "time in each world", std::move(c));
    }

    void weapons_section() {
        // About thirty-two columns over the longest run, each a whole number of minutes.
        const auto minutes = static_cast<std::size_t>(longest / 60.0);
        const std::size_t every = std::max<std::size_t>(1, (minutes + 31) / 32);
        BandChart c{"The weapon worn over time", "the weapon worn", {}, {"bare hands"}};
        for (const WeaponKind& k : kWeaponCatalogue)
            c.height_names.push_back(short_name(std::string(k.type_name)));
        md << "## The weapon worn over time\n\nAt the start of each hour, the weapon worn (by "
              "its place in the shop, bare hands below the club).\n\n| Hour | median | 10 % | "
              "90 % |\n|---|---|---|---|\n";
        auto worn = [](std::size_t m) {
            return [m](const BalanceRun& r) {
                if (static_cast<double>(m) * 60.0 > r.seconds) return -1.0;
                return static_cast<double>(at_minute(r, m).weapon + 1);
            };
        };
        auto name = [&c](double v) {
            return c.height_names[static_cast<std::size_t>(std::lround(v))];
        };
        for (std::size_t m = 0; m <= minutes; m += 60) {
            const Spread s = over_runs(worn(m));
            md << "| " << m / 60 << " | " << name(s.median) << " | " << name(s.low) << " | "
               << name(s.high) << " |\n";
        }
        md << "\n";
        for (std::size_t m = 0; m <= minutes; m += every) {
            const std::string label =
                m % 60 == 0 ? std::to_string(m / 60) + " h" : std::to_string(m) + "'";
            c.entries.push_back(entry(label, over_runs(worn(m))));
        }
        chart("weapons.png", "the weapon worn over time", std::move(c));
    }
};

}  // namespace

bool write_balance_summary(platform::Log& log, const std::vector<BalanceRun>& runs,
                           const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path root(dir);
    std::filesystem::create_directories(root / "balance", ec);
    if (ec) {
        log.error("balance report: cannot make " + (root / "balance").string() + ": " +
                  ec.message());
        return false;
    }
    Report r(runs);
    r.head();
    r.summary();
    r.kings_section();
    r.levels_section();
    r.rates_section();
    r.worlds_section();
    r.weapons_section();
    bool ok = true;
    for (const auto& [file, chart] : r.charts)
        ok = draw_band_chart(log, (root / "balance" / file).string(), chart) && ok;
    std::ofstream md(root / "BALANCE.md");
    md << r.md.str();
    ok = ok && md.good();
    if (!ok) log.error("balance report: could not write all of " + dir);
    return ok;
}

bool write_balance_report(platform::Log& log, const AutoplayStats& stats, const std::string& dir,
                          std::uint64_t seed, double seconds) {
    std::error_code ec;
    const std::filesystem::path lines = std::filesystem::path(dir) / "balance" / "runs.jsonl";
    std::filesystem::create_directories(lines.parent_path(), ec);
    if (ec) {
        log.error("balance report: cannot make " + lines.parent_path().string() + ": " +
                  ec.message());
        return false;
    }
    if (seconds > 0) {
        std::ofstream out(lines, std::ios::app);
        out << encode_balance_run({seed, seconds, stats}) << "\n";
        if (!out.good()) {
            log.error("balance report: could not add the run to " + lines.string());
            return false;
        }
    }
    return write_balance_summary(log, read_runs(log, lines), dir);
}

}  // namespace bonewild
