/*
 * Turns a run into one line of JSON and back, and holds the quantile used to sum up many runs. The
 * encoder and decoder share no schema: they agree on the key names and, for levels and minutes, on
 * the position of each number in a small array, so a change to one must be matched in the other.
 * Text that does not fit comes back as no run plus a reason, not as an exception.
 */
#include "scenes/devtools/autoplay/balance_run.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace bonewild {

std::string encode_balance_run(const BalanceRun& run) {
    const AutoplayStats& s = run.stats;
    nlohmann::json levels = nlohmann::json::array(), kings = nlohmann::json::array(),
                   minutes = nlohmann::json::array();
    // Stored as pairs by position, so level 3 reached at 412.5 s becomes [3,412.5].
    for (const auto& [lv, at] : s.level_at) levels.push_back({lv, at});
    for (const auto& k : s.kings)
        kings.push_back(
            {{"king", k.king}, {"skull", k.skull}, {"at", k.at}, {"in_visit", k.in_visit}});
    // Six numbers without names keep a long run's line short; the decoder reads them back as
    // indexes 0 to 5 in this order.
    for (const auto& m : s.minutes)
        minutes.push_back({m.weapon, m.lv, m.earned, m.spent, m.lost, m.deaths});
    const nlohmann::json j = {{"seed", run.seed},
                              {"seconds", run.seconds},
                              {"levels", levels},
                              {"kings", kings},
                              {"deaths", s.deaths},
                              {"bones_earned", s.bones_earned},
                              {"bones_spent", s.bones_spent},
                              {"bones_lost", s.bones_lost},
                              {"world_seconds", s.world_seconds},
                              {"kills", s.kills},
                              {"minutes", minutes}};
    // Without an indent argument, dump() puts no line breaks in and escapes those inside strings,
    // which keeps one run to one line.
    return j.dump();
}

std::optional<BalanceRun> decode_balance_run(const std::string& line, std::string& why) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // The parse above is told not to throw, so malformed text arrives here as a discarded value
    // and fails the same test as valid JSON of another kind, such as [1].
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // at() throws on a missing key or index and get() on a wrong type; both errors derive from the
    // exception caught below, so a half-filled run is dropped whole.
    try {
        BalanceRun run;
        run.seed = j.at("seed").get<std::uint64_t>();
        run.seconds = j.at("seconds").get<double>();
        AutoplayStats& s = run.stats;
        for (const auto& l : j.at("levels"))
            s.level_at.emplace_back(l.at(0).get<std::int64_t>(), l.at(1).get<double>());
        for (const auto& k : j.at("kings"))
            s.kings.push_back({k.at("king").get<std::string>(), k.at("skull").get<std::string>(),
                               k.at("at").get<double>(), k.at("in_visit").get<double>()});
        s.deaths = j.at("deaths").get<std::int64_t>();
        s.bones_earned = j.at("bones_earned").get<std::int64_t>();
        s.bones_spent = j.at("bones_spent").get<std::int64_t>();
        s.bones_lost = j.at("bones_lost").get<std::int64_t>();
        s.world_seconds = j.at("world_seconds").get<std::map<std::string, double>>();
        s.kills = j.at("kills").get<std::map<std::string, std::int64_t>>();
        for (const auto& m : j.at("minutes"))
            s.minutes.push_back({m.at(0).get<int>(), m.at(1).get<std::int64_t>(),
                                 m.at(2).get<std::int64_t>(), m.at(3).get<std::int64_t>(),
                                 m.at(4).get<std::int64_t>(), m.at(5).get<std::int64_t>()});
        // Negated so that NaN, which fails every comparison, is turned away too.
        if (!(run.seconds >= 0) || !std::isfinite(run.seconds)) {
            why = "a run of no length";
            return std::nullopt;
        }
        return run;
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

// Takes a copy because it sorts. For {10, 20, 40} and q = 0.9, `at` is 0.9 * 2 = 1.8, so the
// result lies 0.8 of the way from 20 to 40: 36.
double quantile(std::vector<double> values, double q) {
    // Must come first: size() - 1 on an empty vector would wrap round to a huge index.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    // At q = 1 `lo` is already the last index, so `hi` is held there instead of running past the
    // end.
    const std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (at - static_cast<double>(lo));
}

}  // namespace bonewild
