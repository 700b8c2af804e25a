// The player's settings file: whatever it holds, the game starts with sound values it can use
// and says what it set aside; changes apply at once and come back at the next start; the
// progress record never holds them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "globals/settings.h"
#include "globals/user_data_json.h"
#include "tests/support/headless_game.h"

using bonewild::Settings;
using bonewild::SettingsValues;
using bonewild::testing::make_game;
using bonewild::testing::TempDir;
using bonewild::testing::test_options;

namespace {

// A game on `dir` as the program starts it, without --lang (so the settings pick the language).
std::unique_ptr<bonewild::GameContext> game_on(const TempDir& dir) {
    // test_options sets a language, and a language given that way would win over the settings
    // file, so it is cleared here.
    platform::Options o = test_options(dir.path());
    o.lang.reset();
    return make_game(o);
}

// The cast is to a reference, so a game with any other audio device throws std::bad_cast here
// instead of yielding a null pointer.
const platform::RecordingAudio& audio(bonewild::GameContext& g) {
    return dynamic_cast<const platform::RecordingAudio&>(g.audio());
}

}  // namespace

TEST(Settings, AFileMissingBrokenOrOfAnotherKindGivesTheDefaultsAndSaysSo) {
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "no settings.json yet"},
        {"broken", "{\"music\": 20,", "is not a JSON object"},
        {"an array", "[1, 2]", "is not a JSON object"},
        {"empty", "", "is not a JSON object"},
        {"a directory", "", "is not a regular file"},
    };
    // The directory case is picked by its name before the text is looked at. Its text is not null,
    // so the second branch would otherwise write an ordinary empty file and repeat the case above
    // it.
    for (const Case& c : cases) {
        TempDir dir;
        if (std::string(c.what) == "a directory")
            std::filesystem::create_directory(dir.path() / Settings::kFileName);
        else if (c.text)
            dir.write(Settings::kFileName, c.text);
        auto g = game_on(dir);
        // Comparing with a fresh SettingsValues follows a changed default, while the literal 0.8
        // below does not. Together they show that the defaults are both held and passed on to the
        // audio.
        EXPECT_EQ(g->settings().values(), SettingsValues{}) << c.what;
        EXPECT_TRUE(g->log().contains(c.logged)) << c.what;
        EXPECT_EQ(audio(*g).effects_volume(), 0.8) << c.what << ": the default volume applies";
        EXPECT_EQ(g->settings().writes(), 0) << c.what << ": reading writes nothing";
    }
}

TEST(Settings, EachFieldOfTheWrongKindOrRangeKeepsItsDefaultAndTheOthersAreRead) {
    TempDir dir;
    // One file mixes good and bad fields, so a reader that gave up at the first bad one would lose
    // effects, full_screen and walk_around. The number 1 is not taken as true for mute.
    dir.write(Settings::kFileName, R"({"music": "loud", "effects": 30, "mute": 1,
        "full_screen": true, "language": "fr", "walk_around": true,
        "hints_seen": ["HINT_WALK", 3], "extra": null})");
    auto g = game_on(dir);
    const SettingsValues& v = g->settings().values();
    EXPECT_EQ(v.music, SettingsValues{}.music);
    EXPECT_EQ(v.effects, 30);
    EXPECT_FALSE(v.mute);
    EXPECT_TRUE(v.full_screen);
    EXPECT_EQ(v.language, "en");
    EXPECT_TRUE(v.walk_around);
    EXPECT_TRUE(v.hints_seen.empty()) << "a list with a number in it is no list of hints";
    // Each refused key is named in exactly one log line. The quotes are part of the search text,
    // so a key matches only as a whole word.
    for (const char* key : {"\"music\"", "\"mute\"", "\"language\"", "\"hints_seen\""})
        EXPECT_EQ(g->log().count(std::string("Settings: ") + key), 1u) << key;
    EXPECT_FALSE(g->log().contains("\"effects\""));
    // Out of range is as wrong as the wrong kind.
    for (const char* text : {R"({"music": 101})", R"({"music": -1})", R"({"music": 50.5})"}) {
        // Each text gets its own directory and game, so the logged line can only come from that
        // text. 50.5 lies within 0 to 100 and is refused for its fraction.
        TempDir d;
        d.write(Settings::kFileName, text);
        auto h = game_on(d);
        EXPECT_EQ(h->settings().values().music, SettingsValues{}.music) << text;
        EXPECT_TRUE(h->log().contains("Settings: \"music\"")) << text;
    }
}

TEST(Settings, AChangeAppliesAtOnceIsWrittenAndComesBackAtTheNextStart) {
    TempDir dir;
    {
        // The inner block closes the first game before the second opens the same directory, so the
        // values checked afterwards must have come from the file.
        auto g = game_on(dir);
        auto& s = g->settings();
        s.set_effects(40);
        EXPECT_DOUBLE_EQ(audio(*g).effects_volume(), 0.4);
        // A setter brings 250 down to 100, which plays as 1.0 and is stored as 100. The same
        // excess in the file or in a script is refused instead.
        s.set_music(250);  // held at the top
        EXPECT_DOUBLE_EQ(audio(*g).music_volume(), 1.0);
        s.set_mute(true);
        // Mute silences the output but leaves the stored volumes alone: effects is still 40 after
        // the restart, though it plays at 0.0.
        EXPECT_EQ(audio(*g).effects_volume(), 0.0) << "muted: both silent";
        EXPECT_EQ(audio(*g).music_volume(), 0.0);
        s.set_language("es");
        EXPECT_EQ(g->translation().language(), "es");
        s.set_walk_around(true);
        s.add_hint_seen("HINT_WALK");
        s.add_hint_seen("HINT_WALK");
        // The six are effects, music, mute, language, walk_around and the first hint. The seventh
        // call changes nothing and so writes nothing.
        EXPECT_EQ(s.writes(), 6) << "one write a change; the same hint twice is one change";
        EXPECT_EQ(bonewild::encode_user_data(g->data().userData).find("mute"), std::string::npos)
            << "never in the progress record";
    }
    auto g = game_on(dir);
    const SettingsValues& v = g->settings().values();
    EXPECT_EQ(v.effects, 40);
    EXPECT_EQ(v.music, 100);
    EXPECT_TRUE(v.mute);
    EXPECT_EQ(v.language, "es");
    EXPECT_TRUE(v.walk_around);
    EXPECT_EQ(v.hints_seen, std::vector<std::string>{"HINT_WALK"});
    EXPECT_EQ(g->translation().language(), "es") << "the language applies at start";
    EXPECT_EQ(audio(*g).effects_volume(), 0.0) << "and so does mute";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game-data.json"))
        << "settings are no save moment";
}

TEST(Settings, ACommandLineLanguageHoldsForTheRunUntilThePlayerPicksOne) {
    TempDir dir;
    dir.write(Settings::kFileName, R"({"language": "es"})");
    // The options keep their language this time, so "en" from the command line meets "es" from the
    // file.
    auto g = make_game(test_options(dir.path()));  // --lang en
    EXPECT_EQ(g->translation().language(), "en");
    // Changing the music writes the settings while the run is in English. The stored language must
    // still be "es", or one run with --lang would replace the player's choice.
    g->settings().set_music(10);
    EXPECT_EQ(g->translation().language(), "en") << "another change leaves --lang alone";
    EXPECT_EQ(g->settings().values().language, "es") << "and does not store it";
    // Without a file, the settings take the system's language, not the command line's.
    TempDir fresh;
    platform::Options o = test_options(fresh.path());
    o.lang = "es";
    auto h = make_game(o);
    h->settings().set_music(10);
    // The expected language is worked out from the environment of the test run, so the check holds
    // under any locale. getenv returns null when LANG is unset, and an empty text then takes its
    // place.
    const char* locale = std::getenv("LANG");
    EXPECT_EQ(h->settings().values().language,
              platform::Translation::language_from_locale(locale ? locale : ""));
    EXPECT_EQ(h->translation().language(), "es");
}

TEST(Settings, ByNameTakesTheScriptsWordsAndRefusesTheRest) {
    TempDir dir;
    auto g = game_on(dir);
    auto& s = g->settings();
    std::string why;
    EXPECT_TRUE(s.set_by_name("music", "30", why));
    EXPECT_TRUE(s.set_by_name("mute", "true", why));
    EXPECT_TRUE(s.set_by_name("full_screen", "true", why));
    EXPECT_TRUE(s.set_by_name("language", "es", why));
    // Hints are given as a list separated by commas, and the word "none" empties it. "A,,B" is
    // refused below because of the empty name in the middle.
    EXPECT_TRUE(s.set_by_name("hints_seen", "HINT_A,HINT_B", why));
    EXPECT_EQ(s.values().hints_seen, (std::vector<std::string>{"HINT_A", "HINT_B"}));
    EXPECT_TRUE(s.set_by_name("hints_seen", "none", why));
    EXPECT_TRUE(s.values().hints_seen.empty());
    EXPECT_EQ(s.values().music, 30);
    EXPECT_TRUE(s.values().full_screen);
    // These are wrong in range, sign, kind or name: "volume" is no setting, and "yes" is no truth
    // value here, where "true" is.
    const std::pair<const char*, const char*> refused[] = {
        {"music", "101"}, {"music", "-5"},    {"music", "ten"}, {"effects", "1.5"},
        {"mute", "yes"},  {"language", "fr"}, {"volume", "3"},  {"hints_seen", "A,,B"},
    };
    for (auto [name, value] : refused) {
        // The reason is cleared before each call, so a text left by the previous refusal cannot
        // pass for this one's.
        why.clear();
        EXPECT_FALSE(s.set_by_name(name, value, why)) << name << " " << value;
        EXPECT_FALSE(why.empty()) << name;
    }
    // Three of the refused pairs were for music, and the 30 set earlier has outlived them all.
    EXPECT_EQ(s.values().music, 30) << "a refused value changes nothing";
}
