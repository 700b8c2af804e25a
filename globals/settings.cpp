/*
 * Keeps the player's settings in memory and in step with a small JSON file. The constructor loads
 * once: the text is parsed and goes field by field through the small readers, and a reader that
 * refuses a value leaves the default in place. Later changes, from the setters, the hint methods
 * or a script's words in set_by_name, all end in update, which compares, stores, raises the signal
 * and writes. A new field therefore needs its line in both from_json and to_json, under the same
 * key.
 */
#include "globals/settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/storage.h"

namespace bonewild {
namespace {

using nlohmann::json;

// The match is exact, case included: "en" is known, "EN" and "en_US" are not.
bool known_language(std::string_view lang) {
    return std::find(Settings::kLanguages.begin(), Settings::kLanguages.end(), lang) !=
           Settings::kLanguages.end();
}

int clamp_volume(int v) {
    return std::clamp(v, 0, Settings::kMaxVolume);
}

// A volume field: a whole number from 0 to 100 (10.0 counts as 10).
bool read_volume(const json& j, const char* key, int& out, std::string& why) {
    const json& v = j[key];
    if (!v.is_number()) {
        why = "not a number";
        return false;
    }
    // Read as a double so that 10.0 passes and 10.5 fails. The range is tested before the cast,
    // because converting a double too large for an int is undefined.
    const double d = v.get<double>();
    if (!(d >= 0 && d <= Settings::kMaxVolume) || d != static_cast<int>(d)) {
        why = "not a whole number from 0 to 100";
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

bool read_flag(const json& j, const char* key, bool& out, std::string& why) {
    if (!j[key].is_boolean()) {
        why = "not true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

bool read_language(const json& j, const char* key, std::string& out, std::string& why) {
    const json& v = j[key];
    if (!v.is_string() || !known_language(v.get<std::string>())) {
        why = "not one of en, es";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool read_hints(const json& j, const char* key, std::vector<std::string>& out, std::string& why) {
    const json& v = j[key];
    if (!v.is_array() ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) {
        why = "not a list of texts";
        return false;
    }
    // Cleared only after every element has proved to be a string, so a refused list leaves the
    // defaults in `out` untouched. Repeats are dropped and first appearances keep their order:
    // ["a", "b", "a"] gives a, b.
    out.clear();
    for (const json& e : v)
        if (std::find(out.begin(), out.end(), e.get<std::string>()) == out.end())
            out.push_back(e.get<std::string>());
    return true;
}

// The whole text must be digits: from_chars stops at the first other character, so "12x" fails the
// end test, and a number too large for an int sets ec. The test for '-' also turns away "-0",
// which would otherwise parse as 0.
std::optional<int> whole_number(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty() || s[0] == '-')
        return std::nullopt;
    return v;
}

std::optional<bool> flag(std::string_view s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

}  // namespace

Settings::Settings(platform::Storage& storage, platform::Log& log, std::string default_language)
    : storage_(storage), log_(log) {
    // Must come before load, which hands the current values to from_json as the defaults. An
    // unknown language leaves the built-in "en".
    if (known_language(default_language)) values_.language = std::move(default_language);
    load();
}

void Settings::load() {
    std::string why;
    const auto text = storage_.has_dir() ? storage_.read(kFileName, kMaxBytes, why) : std::nullopt;
    if (!text) {
        // An absent file is normal on a first start and logs as information; a file that is there
        // but gave no text is an error. symlink_status does not follow links, so a link whose
        // target is gone counts as there.
        if (!storage_.has_dir())
            log_.info("Settings: no data directory, the defaults");
        else if (std::error_code ec; !std::filesystem::exists(
                     std::filesystem::symlink_status(storage_.path_of(kFileName), ec)))
            log_.info("Settings: no " + std::string(kFileName) + " yet, the defaults");
        else
            log_.error("Settings: " + storage_.path_of(kFileName).string() + " " + why +
                       ": the defaults");
        return;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which is no object and
    // so takes the branch below.
    const json j = json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        log_.error("Settings: " + storage_.path_of(kFileName).string() +
                   " is not a JSON object: the defaults");
        return;
    }
    values_ = from_json(j, log_, values_);
}

SettingsValues Settings::from_json(const json& j, platform::Log& log,
                                   const SettingsValues& defaults) {
    SettingsValues v = defaults;
    // Each field on its own: one wrong field keeps the others.
    auto field = [&](const char* key, auto read, auto& out) {
        // Looked up first because the readers use j[key] on a const object, which requires the key
        // to exist.
        if (!j.contains(key)) return;
        std::string why;
        if (!read(j, key, out, why))
            log.error(std::string("Settings: \"") + key + "\" is " + why + ": the default");
    };
    field("music", read_volume, v.music);
    field("effects", read_volume, v.effects);
    field("mute", read_flag, v.mute);
    field("full_screen", read_flag, v.full_screen);
    field("language", read_language, v.language);
    field("walk_around", read_flag, v.walk_around);
    field("hints_seen", read_hints, v.hints_seen);
    return v;
}

json Settings::to_json() const {
    return {{"music", values_.music},
            {"effects", values_.effects},
            {"mute", values_.mute},
            {"full_screen", values_.full_screen},
            {"language", values_.language},
            {"walk_around", values_.walk_around},
            {"hints_seen", values_.hints_seen}};
}

double Settings::music_gain() const {
    // The stored volume survives muting, so unmuting brings it back. The cast keeps the division
    // from being a whole-number one: 60 gives 0.6, not 0.
    return values_.mute ? 0.0 : values_.music / static_cast<double>(kMaxVolume);
}

double Settings::effects_gain() const {
    return values_.mute ? 0.0 : values_.effects / static_cast<double>(kMaxVolume);
}

void Settings::update(const SettingsValues& next) {
    if (next == values_) return;
    // Stored before the signal, so listeners read the new values. The file is written from
    // values_, not from `next`, so a change made by a listener during the signal is not
    // overwritten with older values.
    values_ = next;
    changed.emit();
    // Counted before the outcome is known, so a failed write counts too. The new values stay in
    // force in memory even then.
    ++writes_;
    if (!storage_.write_atomic(kFileName, to_json().dump(2) + "\n"))
        log_.error("Settings: could not write " + storage_.path_of(kFileName).string());
}

void Settings::set_music(int volume) {
    set_field(&SettingsValues::music, clamp_volume(volume));
}

void Settings::set_effects(int volume) {
    set_field(&SettingsValues::effects, clamp_volume(volume));
}

void Settings::set_mute(bool on) {
    set_field(&SettingsValues::mute, on);
}

void Settings::set_full_screen(bool on) {
    set_field(&SettingsValues::full_screen, on);
}

void Settings::set_language(const std::string& lang) {
    if (!known_language(lang)) {
        log_.error("Settings: no language \"" + lang + "\" (en, es)");
        return;
    }
    set_field(&SettingsValues::language, lang);
}

void Settings::set_walk_around(bool on) {
    set_field(&SettingsValues::walk_around, on);
}

bool Settings::hint_seen(std::string_view key) const {
    return std::find(values_.hints_seen.begin(), values_.hints_seen.end(), key) !=
           values_.hints_seen.end();
}

void Settings::add_hint_seen(const std::string& key) {
    // Keeps the list free of repeats and spares the copy and the write.
    if (hint_seen(key)) return;
    SettingsValues next = values_;
    next.hints_seen.push_back(key);
    update(next);
}

void Settings::clear_hints_seen() {
    SettingsValues next = values_;
    next.hints_seen.clear();
    update(next);
}

bool Settings::set_by_name(std::string_view name, std::string_view value, std::string& why) {
    auto volume = [&](void (Settings::*set)(int)) {
        const auto v = whole_number(value);
        // Refused here rather than clamped: the word "150" changes nothing, while set_music(150)
        // stores 100.
        if (!v || *v > kMaxVolume) {
            why = "takes a whole number from 0 to 100";
            return false;
        }
        (this->*set)(*v);
        return true;
    };
    auto on_off = [&](void (Settings::*set)(bool)) {
        const auto v = flag(value);
        if (!v) {
            why = "takes true or false";
            return false;
        }
        (this->*set)(*v);
        return true;
    };
    if (name == "music") return volume(&Settings::set_music);
    if (name == "effects") return volume(&Settings::set_effects);
    if (name == "mute") return on_off(&Settings::set_mute);
    if (name == "full_screen") return on_off(&Settings::set_full_screen);
    if (name == "walk_around") return on_off(&Settings::set_walk_around);
    if (name == "language") {
        // Tested here because set_language returns nothing and would only log the refusal.
        if (!known_language(value)) {
            why = "takes en or es";
            return false;
        }
        set_language(std::string(value));
        return true;
    }
    if (name == "hints_seen") {
        SettingsValues next = values_;
        next.hints_seen.clear();
        // The list replaces the old one and is built in a copy, so a refusal midway changes
        // nothing. The bound is <= so that an empty last piece is seen: "a,b" ends with start at
        // 4, past size 3, but "a," comes round with start at 2, equal to its size, finds an empty
        // key and is refused.
        for (std::size_t start = 0; value != "none" && start <= value.size();) {
            std::size_t end = std::min(value.find(',', start), value.size());
            const std::string key(value.substr(start, end - start));
            if (key.empty()) {
                why = "takes hint keys separated by commas, or none";
                return false;
            }
            if (std::find(next.hints_seen.begin(), next.hints_seen.end(), key) ==
                next.hints_seen.end())
                next.hints_seen.push_back(key);
            start = end + 1;
        }
        update(next);
        return true;
    }
    why = "is no setting (music, effects, mute, full_screen, language, walk_around, hints_seen)";
    return false;
}

}  // namespace bonewild
