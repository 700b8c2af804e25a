// The player's settings: sound, window, language and the comfort options. They live in their
// own file, `settings.json`, beside the save file, and never in the progress record: a new game
// keeps them.
//
// - Read once at start-up. A missing file, one that cannot be read or parsed, or a field of the
//   wrong kind or out of its range gives that field's default, with a log line; never fatal.
// - Every change through a setter is applied at once (`changed` is raised for whoever applies
//   it: the game context sets the volumes and the language, the window its full screen) and
//   written at once, atomically. A setter that changes nothing writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"

namespace platform {
class Log;
class Storage;
}  // namespace platform

namespace bonewild {

struct SettingsValues {
    int music = 60;    // 0 .. 100
    int effects = 80;  // 0 .. 100
    bool mute = false;
    bool full_screen = false;
    std::string language = "en";  // one of Settings::kLanguages
    // The hero walks around scenery to a touched point instead of straight at it.
    bool walk_around = false;
    // The hints already shown once, by key.
    std::vector<std::string> hints_seen;

    bool operator==(const SettingsValues&) const = default;
};

class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kMaxVolume = 100;
    static constexpr std::array<std::string_view, 2> kLanguages = {"en", "es"};
    // A settings file larger than this is not read (it is a few hundred bytes).
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

    // `default_language` is the one the player's system asks for (when it is one of ours).
    Settings(platform::Storage& storage, platform::Log& log, std::string default_language);

    const SettingsValues& values() const { return values_; }

    // The volumes as the sound plays them, 0 .. 1: both 0 while muted.
    double music_gain() const;
    double effects_gain() const;

    // Each clamps or refuses what is out of range (an unknown language: logged, kept as it was).
    void set_music(int volume);
    void set_effects(int volume);
    void set_mute(bool on);
    void set_full_screen(bool on);
    void set_language(const std::string& lang);
    void set_walk_around(bool on);
    // Remembers a hint as shown (once).
    void add_hint_seen(const std::string& key);
    bool hint_seen(std::string_view key) const;
    // "Show hints again".
    void clear_hints_seen();

    // A setting by its name in the file ("music", "mute", ...) from a script's word: numbers
    // as plain whole numbers, flags as true or false, hints_seen as a comma-separated list
    // ("none" for empty). False with `why` set for an unknown name or a value it cannot take.
    bool set_by_name(std::string_view name, std::string_view value, std::string& why);

    // What the file holds, and what a dump shows.
    nlohmann::json to_json() const;
    // Reads values from `j`, a default (and a log line naming it) for each field missing,
    // of the wrong kind or out of range.
    static SettingsValues from_json(const nlohmann::json& j, platform::Log& log,
                                    const SettingsValues& defaults);

    // Raised after every change, once it is in `values()`.
    platform::Signal<> changed;

    // How many times the file was written (tests).
    int writes() const { return writes_; }

  private:
    void load();
    // Applies and writes a new set of values, when it differs.
    void update(const SettingsValues& next);
    // One field changed, the others as they are.
    template <class T>
    void set_field(T SettingsValues::*field, const T& value) {
        SettingsValues next = values_;
        next.*field = value;
        update(next);
    }

    platform::Storage& storage_;
    platform::Log& log_;
    SettingsValues values_;
    int writes_ = 0;
};

}  // namespace bonewild
