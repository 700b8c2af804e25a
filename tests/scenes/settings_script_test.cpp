// A script changes a setting by name, every dump shows the settings, and a setting the game
// refuses stops the script naming its line.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::run_bonewild;
using bonewild::testing::TempDir;

// The tests run the game headless on a timed script file, then judge it by its exit code, its
// printed output and the settings file it leaves. The first follows the settings through three
// dumps, from their starting values to changes made by command and by button; the second checks
// that a refused value ends the run before a later dump.
TEST(SettingsScript, ASettingChangesAtOnceAndEveryDumpShowsTheSettings) {
    TempDir d;
    d.write("s.txt",
            "at 0 dump\n"
            "at 0.1 setting effects 20\n"
            "at 0.1 setting walk_around true\n"
            "at 0.2 press Start/Option\n"
            "at 0.3 dump\n"
            "at 0.4 press Option/SettingsBtn\n"
            "at 0.5 press Settings/Language\n"
            "at 0.6 dump\n");
    // Starting in English is what lets the single press on Settings/Language end at "es".
    auto r = run_bonewild("--headless --seed 1 --lang en --data-dir " + d.path().string() +
                          " --script " + d.file("s.txt"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(r.output);
    // Only lines opening with a brace are parsed, so other output is skipped and each dump must
    // fit on one line.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 3u) << r.output;
    EXPECT_EQ(dumps[0]["screen"], "Start");
    EXPECT_EQ(dumps[0]["settings"]["effects"], 80);
    EXPECT_EQ(dumps[0]["settings"]["walk_around"], false);
    EXPECT_EQ(dumps[1]["screen"], "Option");
    EXPECT_EQ(dumps[1]["settings"]["effects"], 20);
    EXPECT_EQ(dumps[1]["settings"]["walk_around"], true);
    EXPECT_EQ(dumps[2]["screen"], "Settings");
    EXPECT_EQ(dumps[2]["settings"]["language"], "es");
    auto file = nlohmann::json::parse(d.read("settings.json"));
    EXPECT_EQ(file["effects"], 20);
    EXPECT_EQ(file["language"], "es");
}

TEST(SettingsScript, ASettingTheGameRefusesStopsTheScript) {
    TempDir d;
    // The dump at 1 is a probe: its "settings" would show up in the output if the script ran on.
    d.write("s.txt", "at 0 setting music loud\nat 1 dump\n");
    auto r = run_bonewild("--headless --seed 1 --data-dir " + d.path().string() + " --script " +
                          d.file("s.txt"));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("s.txt:1: cannot set music to loud"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\"settings\""), std::string::npos) << "no dump ran";
}
